// The platform's event loop: created once on the main thread, then
// run with one callback; it never returns.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/event.hpp"

namespace quillmere::platform {

struct LoopOptions {
  // Reverse-DNS application id; a second launch with the same id shows the
  // running application's window instead of starting another one.
  std::string application_id;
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

  // Moves `handler` and its state into the loop and hands it every event
  // until the process ends. The backend guarantees:
  // - the first event is LoopStarted{InitialLaunch}, once per run, after the
  //   application has finished launching and every window has been brought
  //   to the front with the focus; a later launch of the same application
  //   brings them to the front again and delivers LoopStarted{Reactivated};
  // - every call is on the main thread and returns before the next one
  //   starts: an event raised while the handler runs (a window it minimises
  //   reporting its focus, say) is queued and delivered after it returns, in
  //   the order raised; events raised before run() come after LoopStarted;
  // - after each call it reads the loop control: Wait sleeps until the next
  //   event; Exit ends the run (below);
  // - the menu's Quit and its key, in the window or in one of its dialogs,
  //   deliver QuitRequested; the handler decides when the run ends;
  // - ending the run, whether by Exit, by SIGTERM, SIGINT or SIGHUP (code 0,
  //   at once), by the window system ending the application or another
  //   program destroying the window (code 0, the latter with one line on
  //   standard error): queued events are dropped, the dialogs still open
  //   are answered as gone and closed, LoopDestroyed is delivered once with
  //   a scratch loop control whose writes are ignored, the handler and its
  //   state are released, and the process ends with the code. Exit is
  //   final;
  // - an exception escaping the handler (or any code the backend calls back)
  //   never unwinds into the toolkit: the process stops with a report on
  //   standard error. Failures are values; an exception is a bug.
  [[noreturn]] void run(EventHandler handler);

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Another instance with the same application id runs, and has been asked to
// show its windows. This process has nothing more to do than end with
// `exit_status`: 0 once the request went out, another status where the
// system says the request failed.
struct OtherInstanceShown {
  std::int32_t exit_status = 0;
};

// Another instance holds the application id but does not answer within a
// few seconds: it is stopped or its main thread hangs. Nothing was asked of
// it, and this process has nothing more to do.
struct OtherInstanceHung {};

using LoopStart = std::variant<EventLoop, OtherInstanceShown, OtherInstanceHung>;

// On the main thread only; fails otherwise. Initialises the window system
// (fails when there is no display) and registers the application under
// `options.application_id` (fails on an invalid id). With another instance
// registered under the id, it asks that instance to show itself and returns
// OtherInstanceShown, or OtherInstanceHung when that instance does not
// answer. Windows and menus need the loop.
[[nodiscard]] std::expected<LoopStart, LoopError> create_event_loop(const LoopOptions& options);

}  // namespace quillmere::platform
