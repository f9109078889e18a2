// The events on their way to the loop's callback, and the end of the run.
// Main thread only, like every GTK call: nothing here takes a lock.
#pragma once

#include <glib.h>

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/event_loop.hpp"

namespace quillmere::platform::gtk {

// Hands events to the handler one at a time, never re-entrantly, in the
// order they were raised, as EventLoop::run promises.
class EventQueue {
 public:
  // `ending` runs as the run ends, before LoopDestroyed; `stop` ends the
  // main loop once the run has ended.
  EventQueue(std::move_only_function<void()> ending, std::move_only_function<void()> stop);
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;
  ~EventQueue();

  // From now on events go to `handler`, those posted before first.
  void start(EventHandler handler);
  // Queues `event`; the handler gets it on a later pass of the main loop.
  void post(Event event);
  // Hands `event` over now, or after the call in progress has returned.
  void deliver(Event event);
  // Ends the run, once: queued events dropped, `ending`, LoopDestroyed
  // delivered, the handler released, then `stop`.
  void end(std::int32_t code);
  // What the run ended with; 0 until it ends.
  std::int32_t exit_code() const { return exit_code_; }

 private:
  static gboolean on_idle(gpointer self) noexcept;
  void drain_soon();
  void drain();

  std::move_only_function<void()> ending_run_;
  std::move_only_function<void()> stop_;
  EventHandler handler_;
  std::deque<Event> queue_;
  guint drain_source_ = 0;
  bool delivering_ = false;
  bool ending_ = false;
  std::int32_t exit_code_ = 0;
};

}  // namespace quillmere::platform::gtk
