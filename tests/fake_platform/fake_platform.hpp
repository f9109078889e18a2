// A second implementation of the platform contract, in-process and without a
// toolkit: the window system is a few fields the test reads and drives, and
// every request made of it is recorded. A test program links it by setting
// its QUILLMERE_PLATFORM property to quillmere_fake_platform.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_loop.hpp"
#include "platform/native_window.hpp"

namespace quillmere::platform {

struct EventLoop::Impl {
  // Posted by the windows, delivered by run() after LoopStarted.
  std::deque<Event> posted;
};

struct NativeWindow::Impl {
  EventLoop::Impl& loop;
  WindowObserver* observer = nullptr;
  // The window system's state; a test may set it as a user would.
  bool shown = false;
  bool minimised = false;
  bool full_screen = false;
  std::optional<std::string> monitor = "Screen-1";
  shell::StyleMask style;
  // What was asked of the window system, in order: "show", "request_redraw",
  // "minimise", "enter_full_screen", "leave_full_screen", "begin_drag" and
  // "set_style_mask " followed by the bits set, out of "TCMRF" (titled,
  // closable, miniaturizable, resizable, full-size content view).
  std::vector<std::string> calls;
};

namespace fake {

// Runs the work queued on the main loop, in order, and what it queues in
// turn. Returns how many pieces ran.
int run_main_queue();

// The window system reports `window` in (or out of) full screen, as it does
// at the end of a transition or on the window manager's own key.
void report_full_screen(NativeWindow& window, bool full_screen);

// The user clicks the content of `window`.
void click(NativeWindow& window);

// The user presses Escape in `window`; whether the window used it up.
bool press_escape(NativeWindow& window);

}  // namespace fake
}  // namespace quillmere::platform
