// main_queue.hpp: work queued on the main loop, from the main thread and
// from any other.
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "conformance.hpp"
#include "platform/main_queue.hpp"

namespace quillmere::platform::conformance {
namespace {

// A and B are queued at launch and C from within B. C asks for the redraw that ends the run, so
// reaching the exit shows that the nested work ran.
[[noreturn]] void run_work_runs_once_in_order_outside_the_handler_and_is_released_after() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  bool in_handler = false;
  const std::thread::id main_thread = std::this_thread::get_id();
  auto check = [&](const char* name) {
    if (in_handler) note(std::string(name) + " ran inside the handler");
    if (std::this_thread::get_id() != main_thread) note(std::string(name) + " off main");
    note(name);
  };
  loop.run([&](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name.empty()) return;
    in_handler = true;
    note(name);
    if (name == "launched") {
      // The note held by A's closure shows that finished work is destroyed before the next piece,
      // B, runs.
      queue_on_main_loop([&, released = NotedOnRelease("A released")] { check("A"); });
      queue_on_main_loop([&] {
        check("B");
        queue_on_main_loop([&] {
          check("C");
          window.request_redraw();
        });
      });
      note("handler returns");
    } else if (name == "redraw") {
      control = Exit{4};
    }
    in_handler = false;
  });
}

TEST(MainQueueDeathTest, WorkRunsOnceInOrderOutsideTheHandlerAndIsReleasedAfter) {
  EXPECT_EXIT(run_work_runs_once_in_order_outside_the_handler_and_is_released_after(),
              testing::ExitedWithCode(4),
              "record: launched; handler returns; A; A released; B; C; redraw; destroyed\n");
}

constexpr int THREADS = 4;
constexpr int PIECES = 500;

[[noreturn]] void run_work_may_be_queued_from_any_thread() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  const std::thread::id main_thread = std::this_thread::get_id();
  // These counters are plain variables because the work that changes them is meant to run on the
  // main thread alone; a piece that runs elsewhere clears in_order.
  std::array<int, THREADS> next{};
  int ran = 0;
  bool in_order = true;
  loop.run([&](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name == "launched") {
      // Destroying this vector joins the threads, so all 4 * 500 = 2000 pieces are queued before
      // the handler returns.
      std::vector<std::jthread> threads;
      for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
          for (int piece = 0; piece < PIECES; ++piece) {
            // Both t and piece are copied, as the loop counters have moved on or are gone by the
            // time the work runs.
            queue_on_main_loop([&, t, piece] {
              // Order is checked per thread: the piece that runs for t must carry the number
              // next[t] has reached. Pieces of different threads may mix freely.
              in_order =
                  in_order && std::this_thread::get_id() == main_thread && next[t]++ == piece;
              if (++ran == THREADS * PIECES) window.request_redraw();
            });
          }
        });
      }
    } else if (name == "redraw") {
      note(std::to_string(ran) + (in_order ? " ran in order" : " ran out of order"));
      control = Exit{6};
    }
  });
}

TEST(MainQueueDeathTest, WorkMayBeQueuedFromAnyThread) {
  EXPECT_EXIT(run_work_may_be_queued_from_any_thread(), testing::ExitedWithCode(6),
              "record: 2000 ran in order\n");
}

}  // namespace
}  // namespace quillmere::platform::conformance
