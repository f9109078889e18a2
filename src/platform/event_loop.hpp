// The event loop of the window layer: created once on the main thread, then
// run with one callback; it never returns.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "platform/event.hpp"

namespace quillmere::platform {

struct LoopOptions {
  // Reverse-DNS application id; a second launch with the same id shows the
  // running application's window instead of starting another one.
  std::string application_id;
  bool unique = true;
};

struct LoopError {
  std::string message;
};

// Called on the main thread, one event at a time, never re-entrantly.
using EventHandler = std::move_only_function<void(Event, LoopControl&)>;

class EventLoop {
 public:
  struct Impl;

  explicit EventLoop(std::unique_ptr<Impl> impl);
  EventLoop(EventLoop&&) noexcept;
  EventLoop& operator=(EventLoop&&) noexcept;
  ~EventLoop();

  // Moves `handler` and its state into the loop. When the handler writes
  // Exit, the loop delivers LoopDestroyed, releases the handler and ends the
  // process with the code.
  [[noreturn]] void run(EventHandler handler);

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// On the main thread only. Initialises the window system; the window and
// the menu need it.
std::expected<EventLoop, LoopError> create_event_loop(const LoopOptions& options);

}  // namespace quillmere::platform
