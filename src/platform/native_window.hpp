// The window primitives a backend supplies. The main window's policy (the
// full-screen record and its rules) is portable and drives these.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "platform/event_loop.hpp"
#include "shell/menu.hpp"
#include "shell/window_attributes.hpp"

namespace quillmere::platform {

// Told about full screen however it is entered or left: the window's own
// requests, the menu item, its keys, the window manager.
class WindowObserver {
 public:
  virtual void full_screen_starting(bool entering) = 0;
  // The window system reports the window in (or out of) full screen.
  virtual void full_screen_changed(bool full_screen) = 0;

 protected:
  ~WindowObserver() = default;
};

struct NativeWindowError {
  std::string message;
};

class NativeWindow {
 public:
  struct Impl;

  explicit NativeWindow(std::unique_ptr<Impl> impl);
  NativeWindow(NativeWindow&&) noexcept;
  NativeWindow& operator=(NativeWindow&&) noexcept;
  ~NativeWindow();

  // Borrowed; must outlive the window.
  void set_observer(WindowObserver* observer);

  // Shows the window and gives it the focus.
  void show();
  // Repaints the window; the loop also delivers RedrawRequested.
  void request_redraw();

  bool is_minimised() const;
  void minimise();
  bool is_mapped() const;

  bool is_full_screen() const;
  // Asks the window system; the observer hears the start now and the
  // outcome when the window system reports it.
  void enter_full_screen();
  void leave_full_screen();
  // The connector name of the monitor that shows the window, if known.
  std::optional<std::string> monitor_name() const;

  shell::StyleMask style_mask() const;
  // Applies the resizable and closable bits.
  void set_style_mask(shell::StyleMask mask);

  // Moves the window with the pointer, from the last press on it.
  void begin_drag();

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Creates the window hidden, with the attributes, and installs `menu_bar` as
// the application's menu.
std::expected<NativeWindow, NativeWindowError> create_native_window(
    EventLoop& loop, const shell::WindowAttributes& attributes, const shell::MenuBar& menu_bar);

}  // namespace quillmere::platform
