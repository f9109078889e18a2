#include "window/main_window.hpp"

#include <utility>

#include "log/log.hpp"
#include "platform/app_menu.hpp"
#include "platform/main_queue.hpp"
#include "platform/window_size.hpp"

namespace quillmere::window {

using shell::BorderlessFullScreen;
using shell::FullScreenMode;
using shell::MenuBar;
using shell::SetterOutcome;
using shell::StyleMask;
using shell::StyleMaskBit;
using shell::TransitionEnd;
using shell::WindowAttributes;
using shell::WindowOptions;

MainWindow::MainWindow(platform::NativeWindow native) : native_(std::move(native)) {}

bool MainWindow::is_minimised() const { return native_.is_minimised(); }

void MainWindow::minimise() { native_.minimise(); }

bool MainWindow::is_visible() const { return native_.is_shown() && !native_.is_minimised(); }

FullScreenMode MainWindow::full_screen_mode() const { return record_.mode(); }

void MainWindow::set_full_screen_mode(const FullScreenMode& mode) {
  if (record_.request(mode) != SetterOutcome::Recorded) return;
  platform::queue_on_main_loop([weak = weak_from_this()] {
    if (const auto window = weak.lock()) window->apply_recorded_mode();
  });
}

void MainWindow::enter_page_full_screen() {
  set_full_screen_mode(BorderlessFullScreen{});
  page_full_screen_ = true;
}

void MainWindow::apply_recorded_mode() {
  const bool wanted = is_full_screen(record_.mode());
  // The window manager may have made the change meanwhile; asking again
  // would start a transition whose end never comes.
  if (wanted == native_.is_full_screen()) return;
  if (wanted) {
    native_.enter_full_screen();
  } else {
    native_.leave_full_screen();
  }
}

void MainWindow::drag() {
  // A full-screen window has nowhere to go, and the window manager's move
  // would hold the pointer and swallow the presses that follow, such as the
  // second click of a double click that leaves full screen.
  if (native_.is_full_screen() || !last_press_) return;
  native_.begin_drag(*last_press_);
}

std::expected<void, shell::ActivationRefusal> MainWindow::consume_user_activation() {
  return activation_.consume(shell::UserActivation::Clock::now());
}

void MainWindow::user_activated() { activation_.activated(shell::UserActivation::Clock::now()); }

void MainWindow::pointer_pressed(platform::WindowPress press) { last_press_ = std::move(press); }

bool MainWindow::escape_pressed() {
  if (!page_full_screen_ || !is_full_screen(record_.mode())) return false;
  set_full_screen_mode(shell::NotFullScreen{});
  return true;
}

void MainWindow::full_screen_starting(bool entering) {
  const auto monitor = native_.monitor_id();
  const StyleMask style = native_.style_mask();
  // A fixed-size window is made resizable for full screen, or the window
  // manager may refuse it; its style comes back when full screen ends.
  const bool widen =
      entering && !(style.has(StyleMaskBit::Titled) && style.has(StyleMaskBit::Resizable));
  // The key, click or menu item that made this change allows the page
  // nothing more: after F11 the page cannot switch back on its own.
  activation_.consume_all();
  record_.transition_started(entering, monitor);
  if (!widen) return;
  record_.save_style_mask(style);
  native_.set_style_mask(style | StyleMaskBit::Titled | StyleMaskBit::Resizable);
}

void MainWindow::full_screen_changed(bool full_screen) {
  // A change the window manager made on its own, by its key or menu.
  if (!record_.transition_under_way()) activation_.consume_all();
  if (!full_screen) page_full_screen_ = false;
  const TransitionEnd end = record_.transition_ended(full_screen, native_.monitor_id());
  if (end.style_to_restore) native_.set_style_mask(*end.style_to_restore);
  if (end.pending) set_full_screen_mode(*end.pending);
}

void MainWindow::remember_size(WindowStateStore store) {
  const auto now = std::chrono::system_clock::now();
  const WindowStateStore::Loaded loaded = store.load(now);
  if (loaded.problem) log::note("The window's size: " + *loaded.problem);
  saved_size_ = loaded.state;
  if (loaded.state.content_size || loaded.state.maximised) {
    platform::WindowSizeState restored = platform::window_size_state(native_);
    if (loaded.state.content_size) restored.content_size = *loaded.state.content_size;
    // A monitor smaller than it was, or another one: the window still fits.
    if (const auto largest = platform::largest_content_size(native_)) {
      restored.content_size = clamped_to(restored.content_size, *largest);
    }
    restored.maximised = loaded.state.maximised;
    platform::restore_window_size(native_, restored);
  }
  size_store_.emplace(std::move(store));
  platform::set_window_size_handler(native_, [this] {
    save_size_.start(SIZE_SAVE_DELAY, [this] {
      const platform::WindowSizeState now_state = platform::window_size_state(native_);
      const WindowState state{.content_size = now_state.content_size,
                              .maximised = now_state.maximised};
      if (state == saved_size_) return;
      if (auto saved = size_store_->save(state, std::chrono::system_clock::now()); !saved) {
        log::note("The window's size is not kept: " + saved.error());
        return;
      }
      saved_size_ = state;
    });
  });
}

std::expected<std::shared_ptr<MainWindow>, WindowError> create_main_window(
    platform::EventLoop& loop, const WindowOptions& options, const MenuBar& menu_bar,
    std::optional<std::filesystem::path> state_file) {
  const WindowAttributes attributes = window_attributes(options);
  platform::install_app_menu(loop, menu_bar);
  auto native = platform::create_native_window(loop, attributes);
  if (!native) return std::unexpected(WindowError{std::move(native.error().message)});

  auto window = std::make_shared<MainWindow>(std::move(*native));
  window->native().set_observer(window.get());
  if (state_file) window->remember_size(WindowStateStore(std::move(*state_file)));
  if (attributes.opens_full_screen) window->set_full_screen_mode(BorderlessFullScreen{});
  window->native().show();
  window->native().request_redraw();
  return window;
}

}  // namespace quillmere::window
