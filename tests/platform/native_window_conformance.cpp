// native_window.hpp: what a new window is and what it reports.
#include <gtest/gtest.h>

#include <chrono>

#include "conformance.hpp"
#include "platform/main_queue.hpp"

namespace quillmere::platform::conformance {
namespace {

using shell::StyleMaskBit;

[[noreturn]] void run_is_made_hidden_with_the_style_mask_it_is_given() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  note(window.is_shown() ? "shown" : "hidden");
  note(window.is_minimised() || window.is_full_screen() ? "not in a plain state" : "plain");
  // The same four bits that new_window asks for.
  const shell::StyleMask made = StyleMaskBit::Titled | StyleMaskBit::Closable |
                                StyleMaskBit::Miniaturizable | StyleMaskBit::Resizable;
  note(window.style_mask() == made ? "its mask" : "another mask");
  // Leaves out Closable and Resizable, so a mask merely added to the old one would show up as "not
  // the mask set".
  window.set_style_mask(StyleMaskBit::Titled | StyleMaskBit::Miniaturizable);
  note(window.style_mask() == (StyleMaskBit::Titled | StyleMaskBit::Miniaturizable)
           ? "the mask set"
           : "not the mask set");
  // The loop is not run here; leaving through std::exit is what gets the record printed.
  std::exit(0);
}

TEST(NativeWindowDeathTest, IsMadeHiddenWithTheStyleMaskItIsGiven) {
  EXPECT_EXIT(run_is_made_hidden_with_the_style_mask_it_is_given(), testing::ExitedWithCode(0),
              "record: hidden; plain; its mask; the mask set\n");
}

// The window system may take its time: the check runs again on the main
// loop until the window is shown or a generous while has passed.
void note_once_shown(NativeWindow& window, std::chrono::steady_clock::time_point deadline) {
  if (window.is_shown() || std::chrono::steady_clock::now() > deadline) {
    note(window.is_shown() ? "shown" : "never shown");
    // Sent in both outcomes, as this redraw is what ends the run; the record alone tells them
    // apart.
    window.request_redraw();
    return;
  }
  // Queuing the check again, instead of waiting here, lets the loop handle the window system's
  // events in between. The window is held by reference and must outlive the checks.
  queue_on_main_loop([&window, deadline] { note_once_shown(window, deadline); });
}

[[noreturn]] void run_is_shown_once_asked_while_the_loop_runs() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  // Asked before the loop runs; the checks begin at launch and give up after 10 seconds.
  window.show();
  loop.run([&](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name == "launched") {
      note_once_shown(window, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    } else if (name == "redraw") {
      control = Exit{8};
    }
  });
}

TEST(NativeWindowDeathTest, IsShownOnceAskedWhileTheLoopRuns) {
  EXPECT_EXIT(run_is_shown_once_asked_while_the_loop_runs(), testing::ExitedWithCode(8),
              "record: shown\n");
}

}  // namespace
}  // namespace quillmere::platform::conformance
