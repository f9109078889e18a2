/*
 * Passes events to the handler, either at once or from a GLib idle source, and carries out the end
 * of the run. Events posted before there is a handler wait in the queue until start schedules a
 * drain. A nonzero source id marks a scheduled drain, so several posts share one.
 */
#include "platform/gtk/glib/event_queue.hpp"

#include <utility>

#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform::gtk {

EventQueue::EventQueue(std::move_only_function<void()> ending, std::move_only_function<void()> stop)
    : ending_run_(std::move(ending)), stop_(std::move(stop)) {}

EventQueue::~EventQueue() {
  if (drain_source_) g_source_remove(drain_source_);
}

void EventQueue::start(EventHandler handler) {
  handler_ = std::move(handler);
  if (!queue_.empty()) drain_soon();
}

void EventQueue::post(Event event) {
  if (ending_) return;
  queue_.push_back(std::move(event));
  if (handler_) drain_soon();
}

void EventQueue::deliver(Event event) {
  if (!handler_ || ending_) return;
  if (delivering_) {
    post(std::move(event));
    return;
  }
  LoopControl control = Wait{};
  delivering_ = true;
  handler_(std::move(event), control);
  delivering_ = false;
  if (const auto* exit = std::get_if<Exit>(&control)) end(exit->code);
}

void EventQueue::end(std::int32_t code) {
  if (ending_) return;
  // Set before any callback runs: if one posts, delivers or ends again, that call returns at once.
  ending_ = true;
  exit_code_ = code;
  queue_.clear();
  ending_run_();
  if (handler_) {
    // Exit is final: what the handler writes from here on is not read.
    LoopControl scratch = Wait{};
    handler_(LoopDestroyed{}, scratch);
    handler_ = nullptr;
  }
  stop_();
}

gboolean EventQueue::on_idle(gpointer self) noexcept {
  return guard_c_callback("the event queue", [&]() -> gboolean {
    static_cast<EventQueue*>(self)->drain();
    return G_SOURCE_REMOVE;
  });
}

void EventQueue::drain_soon() {
  if (drain_source_ == 0) drain_source_ = g_idle_add(on_idle, this);
}

void EventQueue::drain() {
  // This source is removed when on_idle returns, so its id must not stay for the destructor to
  // remove or for drain_soon to take as pending.
  drain_source_ = 0;
  // Tested anew for each event, since a handler may end the run.
  while (!queue_.empty() && handler_ && !ending_) {
    Event event = std::move(queue_.front());
    queue_.pop_front();
    deliver(std::move(event));
  }
}

}  // namespace quillmere::platform::gtk
