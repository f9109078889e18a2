// What the suite's cases share: a loop and a window as any program makes
// them, a record of what happened that the process prints as it ends, and
// the backend's part that the contract cannot ask for (page.hpp).
#pragma once

#include <string>
#include <utility>

#include "platform/event.hpp"
#include "platform/event_loop.hpp"
#include "platform/native_window.hpp"
#include "platform/web_engine.hpp"

namespace quillmere::platform::conformance {

inline constexpr const char* APPLICATION_ID = "org.quillmere.Conformance";

// Adds `line` to the record, which goes to standard error in one piece as
// the process ends ("record: a; b; c"), past whatever the toolkit writes.
void note(const std::string& line);

// The loop, a window and the engine made the way the program makes them;
// anything else ends the process with a note of what went wrong. The
// engine keeps its website data in its folders.
EventLoop new_loop();
NativeWindow new_window(EventLoop& loop);
WebEngine new_engine(EventLoop& loop);

// "launched", "reactivated", "redraw", "menu", "destroyed"; empty for the
// window's resize, focus and close events, which a window system may send
// at any time.
std::string event_name(const Event& event);

// Notes `what` when the handler holding it is released.
class NotedOnRelease {
 public:
  explicit NotedOnRelease(std::string what) : what_(std::move(what)) {}
  NotedOnRelease(NotedOnRelease&& other) noexcept : what_(std::move(other.what_)) {
    other.what_.clear();
  }
  NotedOnRelease& operator=(NotedOnRelease&&) = delete;
  ~NotedOnRelease() {
    if (!what_.empty()) note(what_);
  }

 private:
  std::string what_;
};

}  // namespace quillmere::platform::conformance
