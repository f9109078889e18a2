// event_loop.hpp: creating the loop, the order of events, the end of a run.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <thread>

#include "conformance.hpp"

namespace quillmere::platform::conformance {
namespace {

TEST(CreateEventLoop, RefusesAnInvalidApplicationId) {
  // In turn: nothing at all, one element only, an empty element in the middle and at the end, an
  // element that starts with a digit, and a character that is not allowed.
  for (const char* id :
       {"", "single", "org..Empty", "org.example.", "org.3d.Viewer", "org.example.Notes!"}) {
    const auto started = create_event_loop({.application_id = id});
    ASSERT_FALSE(started.has_value()) << id;
    EXPECT_FALSE(started.error().message.empty()) << id;
  }
}

TEST(CreateEventLoop, FailsOffTheMainThread) {
  // Starts empty, so the comparison below also fails if the thread stored no result.
  std::optional<bool> created;
  std::thread([&] {
    created = create_event_loop({.application_id = APPLICATION_ID}).has_value();
  }).join();
  EXPECT_EQ(created, false);
}

// The redraw is asked for before the loop runs, yet the launch must be told first. Exit{7} then
// brings "destroyed", and the handler is released last.
[[noreturn]] void run_with_a_redraw_raised_before_run() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  window.request_redraw();
  loop.run([released = NotedOnRelease("handler released")](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name.empty()) return;
    note(name);
    if (name == "redraw") control = Exit{7};
  });
}

TEST(EventLoopDeathTest, StartsWithTheLaunchThenDeliversWhatWasRaisedBeforeRun) {
  EXPECT_EXIT(run_with_a_redraw_raised_before_run(), testing::ExitedWithCode(7),
              "record: launched; redraw; destroyed; handler released\n");
}

[[noreturn]] void run_raising_redraws_in_the_handler() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  int depth = 0;
  int redraws = 0;
  loop.run([&](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name.empty()) return;
    // Events without a name have already returned, so each increment here is matched by the
    // decrement at the end. A depth of 2 means that the handler was called from inside itself.
    if (++depth > 1) note("re-entered");
    note(name);
    if (name == "launched") {
      window.request_redraw();
      window.request_redraw();
      note("launch handled");
    } else if (name == "redraw" && ++redraws == 2) {
      // Reached at the second redraw, so two requests must give two events and not one merged
      // event.
      control = Exit{5};
    }
    --depth;
  });
}

TEST(EventLoopDeathTest, EventsRaisedDuringACallComeAfterItReturnsInOrder) {
  EXPECT_EXIT(run_raising_redraws_in_the_handler(), testing::ExitedWithCode(5),
              "record: launched; launch handled; redraw; redraw; destroyed\n");
}

[[noreturn]] void run_exiting_with_a_redraw_queued() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  loop.run([&, released = NotedOnRelease("handler released")](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name.empty()) return;
    note(name);
    if (name == "launched") {
      // Still queued when Exit{3} is set, so it must not reach the handler, or "redraw" would
      // stand in the record.
      window.request_redraw();
      control = Exit{3};
    } else if (name == "destroyed") {
      // A scratch control: ignored.
      control = Exit{9};
    }
  });
}

TEST(EventLoopDeathTest, ExitIsFinalAndDropsTheEventsStillQueued) {
  EXPECT_EXIT(run_exiting_with_a_redraw_queued(), testing::ExitedWithCode(3),
              "record: launched; destroyed; handler released\n");
}

[[noreturn]] void run_throwing_from_the_handler() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  loop.run([](Event event, LoopControl&) {
    if (std::holds_alternative<LoopStarted>(event))
      throw std::runtime_error("thrown by the handler");
  });
}

TEST(EventLoopDeathTest, AnExceptionFromTheHandlerStopsTheProcessWithAReport) {
  // EXPECT_DEATH takes a signal as well as a nonzero status, so what is pinned here is the
  // exception's text on standard error.
  EXPECT_DEATH(run_throwing_from_the_handler(), "thrown by the handler");
}

}  // namespace
}  // namespace quillmere::platform::conformance
