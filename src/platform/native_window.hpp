// The window primitives a backend supplies. The main window's policy (the
// full-screen record and its rules, the drag guard) is portable and drives
// these. Everything here runs on the main thread.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/event_loop.hpp"
#include "shell/full_screen_mode.hpp"
#include "shell/window_attributes.hpp"

namespace quillmere::platform {

// A pointer button press on the window, as the window reported it to its
// observer. Opaque: only the backend that made it reads it. Cheap to copy.
class WindowPress {
 public:
  struct Impl;

  explicit WindowPress(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

  const Impl& impl() const { return *impl_; }

 private:
  std::shared_ptr<const Impl> impl_;
};

// Told about full screen however it is entered or left: the window's own
// requests, the menu item, its keys, the window manager. Called on the main
// thread, outside any event delivery of the loop.
class WindowObserver {
 public:
  // Before the backend asks the window system to enter (or leave) full
  // screen on the window's own request or the menu's; not for a change the
  // window manager makes by itself.
  virtual void full_screen_starting(bool entering) = 0;
  // The window system reports the window in (or out of) full screen: once
  // per change, at the end of a transition this program asked for or on
  // its own. Calls back into the window are allowed.
  virtual void full_screen_changed(bool full_screen) = 0;
  // A real click, key press or touch on the content, as the window system
  // reports it: pages cannot make one.
  virtual void user_activated() = 0;
  // A pointer button went down anywhere on the window, before the content
  // has it; begin_drag(press) may move the window from it.
  virtual void pointer_pressed(WindowPress press) = 0;
  // The user pressed Escape in the window, before the page has the key.
  // True when that left full screen; the key then goes no further.
  virtual bool escape_pressed() = 0;

 protected:
  ~WindowObserver() = default;
};

struct NativeWindowError {
  std::string message;
};

// The window posts to the loop: WindowEvent{CloseRequested} when the close
// button or the window manager asks to close, also while one of its dialogs
// is up (the window stays open),
// {Resized} when its size changes, {FocusChanged} when it gains or loses
// the focus; RedrawRequested after request_redraw().
class NativeWindow {
 public:
  struct Impl;

  explicit NativeWindow(std::unique_ptr<Impl> impl);
  NativeWindow(NativeWindow&&) noexcept;
  NativeWindow& operator=(NativeWindow&&) noexcept;
  ~NativeWindow();

  // Borrowed; must outlive the window. Null stops the notifications.
  void set_observer(WindowObserver* observer);

  // Shows the window and gives it the focus.
  void show();
  // Repaints the window; the loop also delivers RedrawRequested.
  void request_redraw();

  bool is_minimised() const;
  // Asks the window system; is_minimised() follows when it has done so.
  void minimise();
  // Shown as far as the window system knows: show() has taken effect and
  // the window is not hidden. A minimised window still counts as shown.
  bool is_shown() const;

  // What the window system last reported.
  bool is_full_screen() const;
  // Asks the window system; the observer hears the start now and the
  // outcome when the window system reports it.
  void enter_full_screen();
  void leave_full_screen();
  // The monitor that shows the window, if known.
  std::optional<shell::MonitorId> monitor_id() const;

  shell::StyleMask style_mask() const;
  // Applies the resizable and closable bits; style_mask() returns `mask`.
  void set_style_mask(shell::StyleMask mask);

  // Lets the window system move the window with the pointer from `press`,
  // one this window reported, while its button is held. Once that button is
  // released, or a later press has come, it does nothing.
  void begin_drag(const WindowPress& press);

  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Creates the window hidden, with the attributes: the content area
// `attributes.content_size` in logical points (the title bar and the frame
// come on top), the style mask applied, and with a see-through title bar
// the page's colour on the title bar above the content (title_bar.hpp),
// which holds the menu button and the window controls in the desktop's
// button layout. The application's menu (install_app_menu) is the one its
// menu button shows and its keys run.
[[nodiscard]] std::expected<NativeWindow, NativeWindowError> create_native_window(
    EventLoop& loop, const shell::WindowAttributes& attributes);

}  // namespace quillmere::platform
