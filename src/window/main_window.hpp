// The application's one window: the native window, its full-screen record
// and the queries and commands the rest of the program uses. Main thread
// only, like the native window and the work it queues.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/delayed_work.hpp"
#include "platform/event_loop.hpp"
#include "platform/native_window.hpp"
#include "shell/full_screen_record.hpp"
#include "shell/menu.hpp"
#include "shell/user_activation.hpp"
#include "shell/window_attributes.hpp"
#include "shell/window_controls.hpp"
#include "window/window_state_store.hpp"

namespace quillmere::window {

class MainWindow final : public shell::WindowControls,
                         public platform::WindowObserver,
                         public std::enable_shared_from_this<MainWindow> {
 public:
  explicit MainWindow(platform::NativeWindow native);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() override = default;

  bool is_minimised() const override;
  void minimise() override;
  bool is_visible() const override;
  shell::FullScreenMode full_screen_mode() const override;
  void set_full_screen_mode(const shell::FullScreenMode& mode) override;
  void enter_page_full_screen() override;
  void drag() override;
  std::expected<void, shell::ActivationRefusal> consume_user_activation() override;

  // For the web view: the native window it fills.
  platform::NativeWindow& native() { return native_; }

  // Before show(): opens the window at the size `store` kept, clamped to the
  // monitor, and keeps each size the user gives it there from now on.
  void remember_size(WindowStateStore store);

 private:
  void full_screen_starting(bool entering) override;
  void full_screen_changed(bool full_screen) override;
  void user_activated() override;
  void pointer_pressed(platform::WindowPress press) override;
  bool escape_pressed() override;
  // The queued transition: brings the window to the recorded mode.
  void apply_recorded_mode();

  platform::NativeWindow native_;
  shell::FullScreenRecord record_;
  // Main thread only, like the input events and page messages it hears of.
  shell::UserActivation activation_;
  // The page asked for the full screen the window is in or entering.
  bool page_full_screen_ = false;
  // The newest press on the window, which a drag starts from.
  std::optional<platform::WindowPress> last_press_;
  // Where the size goes, once the user has changed it and left it a moment.
  std::optional<WindowStateStore> size_store_;
  std::optional<WindowState> saved_size_;
  platform::DelayedWork save_size_;
};

// A resize is a stream of sizes: the one the user settles on is kept.
constexpr std::chrono::milliseconds SIZE_SAVE_DELAY{1000};

struct WindowError {
  std::string message;
};

// Creates, shows and, with `fullscreen`, full-screens the main window, and
// installs `menu_bar` as the application's menu. With `state_file` the
// window opens at the size it had last and keeps it there; the options'
// size is the first start's.
[[nodiscard]] std::expected<std::shared_ptr<MainWindow>, WindowError> create_main_window(
    platform::EventLoop& loop, const shell::WindowOptions& options, const shell::MenuBar& menu_bar,
    std::optional<std::filesystem::path> state_file = std::nullopt);

}  // namespace quillmere::window
