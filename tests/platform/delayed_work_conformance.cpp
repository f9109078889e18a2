// delayed_work.hpp: work the main loop runs once, after its delay.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "conformance.hpp"
#include "platform/delayed_work.hpp"

namespace quillmere::platform::conformance {
namespace {

using std::chrono::milliseconds;

// The run does not return, so the locals stay alive for the work that refers to them. Everything
// starts at launch; the redraw asked for by the last piece of work checks what is left and ends
// the run.
[[noreturn]] void run_runs_once_after_its_delay_unless_cancelled_replaced_or_gone() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  const std::thread::id main_thread = std::this_thread::get_id();
  bool in_handler = false;
  DelayedWork kept;
  DelayedWork cancelled;
  DelayedWork then;
  std::optional<DelayedWork> gone;
  std::chrono::steady_clock::time_point started;
  loop.run([&](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name.empty()) return;
    in_handler = true;
    if (name == "launched") {
      started = std::chrono::steady_clock::now();
      // Starting kept again replaces this work before it can run, although its delay is the
      // shorter one.
      kept.start(milliseconds(0), [] { note("replaced work ran"); });
      // The released object lives in the work itself, so its note comes when the work is
      // destroyed: after "kept ran" and before "then ran".
      kept.start(milliseconds(50), [&, released = NotedOnRelease("kept released")] {
        if (in_handler) note("ran inside the handler");
        if (std::this_thread::get_id() != main_thread) note("ran off main");
        if (std::chrono::steady_clock::now() - started < milliseconds(50)) note("ran early");
        note(kept.waiting() ? "still waiting as it runs" : "kept ran");
        then.start(milliseconds(0), [&] {
          note("then ran");
          window.request_redraw();
        });
      });
      note(kept.waiting() ? "waiting" : "not waiting");
      cancelled.start(milliseconds(0), [] { note("cancelled work ran"); });
      cancelled.cancel();
      note(cancelled.waiting() ? "cancelled still waiting" : "cancelled");
      gone.emplace();
      gone->start(milliseconds(0), [] { note("work of a gone holder ran"); });
      // Destroying the holder must cancel the work it still had waiting.
      gone.reset();
    } else if (name == "redraw") {
      note(kept.waiting() || then.waiting() ? "still waiting after" : "none waiting");
      control = Exit{5};
    }
    in_handler = false;
  });
}

TEST(DelayedWorkDeathTest, RunsOnceAfterItsDelayUnlessCancelledReplacedOrGone) {
  // The pattern reaches from "record: " to the newline, so a single stray note, such as "ran
  // early", breaks the match.
  EXPECT_EXIT(run_runs_once_after_its_delay_unless_cancelled_replaced_or_gone(),
              testing::ExitedWithCode(5),
              "record: waiting; cancelled; kept ran; kept released; then ran; none waiting\n");
}

}  // namespace
}  // namespace quillmere::platform::conformance
