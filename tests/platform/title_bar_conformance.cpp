// title_bar.hpp and window_size.hpp: what the portable window sets on the
// bar and asks of the window's size, before and after the window is shown.
#include <gtest/gtest.h>

#include "conformance.hpp"
#include "platform/title_bar.hpp"
#include "platform/window_size.hpp"

namespace quillmere::platform::conformance {
namespace {

const shell::Colour DARK{0.1, 0.1, 0.2};
const shell::Colour WHITE{1, 1, 1};

// Nothing is read back here: the calls only have to return. Each part ends at std::nullopt, so a
// second call starts from a bar with nothing set, as the first one did.
void set_every_part(NativeWindow& window) {
  set_title_bar_look(window, TitleBarLook{DARK, WHITE});
  set_load_progress(window, 0.4);
  // Beyond 0 to 1: drawn as the nearest end.
  set_load_progress(window, 1.5);
  set_off_site_bar(window, OffSiteBar{"elsewhere.example", "Back home", "Open in Browser"});
  set_title_bar_look(window, std::nullopt);
  set_load_progress(window, std::nullopt);
  set_off_site_bar(window, std::nullopt);
}

[[noreturn]] void run_every_part_of_the_bar_may_be_set_and_cleared_at_any_time() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  // This first pass runs before show(), the second in "launched" with the loop running.
  set_every_part(window);
  window.show();
  loop.run([&](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name == "launched") {
      set_every_part(window);
      note("set");
      // The redraw asked for here ends the loop with code 3. The test wants both that code and the
      // "set" note, so a redraw that came before "launched" would not pass.
      window.request_redraw();
    } else if (name == "redraw") {
      control = Exit{3};
    }
  });
}

TEST(TitleBarDeathTest, EveryPartOfTheBarMayBeSetAndClearedAtAnyTime) {
  EXPECT_EXIT(run_every_part_of_the_bar_may_be_set_and_cleared_at_any_time(),
              testing::ExitedWithCode(3), "record: set\n");
}

[[noreturn]] void run_the_window_keeps_each_handler_until_it_is_replaced() {
  EventLoop loop = new_loop();
  {
    // The inner scope destroys the window before "window gone" is noted. std::exit does not
    // destroy locals, so without the scope the last handler's release would not be recorded.
    NativeWindow window = new_window(loop);
    // The handlers are not run here. Each closure owns a NotedOnRelease, which shows when the
    // window lets go of the closure.
    set_home_button_handler(window, [released = NotedOnRelease("home released")] {});
    set_browser_button_handler(window, [released = NotedOnRelease("browser released")] {});
    set_window_size_handler(window, [released = NotedOnRelease("size released")] {});
    note("kept");
    // An empty handler is a replacement too. The old closure has to go during the call itself,
    // because its note is expected ahead of "replaced".
    set_home_button_handler(window, {});
    set_browser_button_handler(window, {});
    set_window_size_handler(window, {});
    note("replaced");
    set_home_button_handler(window, [released = NotedOnRelease("home released with")] {});
  }
  note("window gone");
  std::exit(0);
}

TEST(TitleBarDeathTest, TheWindowKeepsEachHandlerUntilItIsReplacedOrGone) {
  EXPECT_EXIT(run_the_window_keeps_each_handler_until_it_is_replaced(), testing::ExitedWithCode(0),
              "record: kept; home released; browser released; size released; replaced; "
              "home released with; window gone\n");
}

[[noreturn]] void run_a_restored_size_is_the_size_the_window_reports() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);
  const auto note_size = [&] {
    const WindowSizeState state = window_size_state(window);
    // The casts drop any fraction, so 400.5 would be noted as 400. A maximised window adds a
    // suffix that the expected record lacks, so the test fails on that too.
    note(std::to_string(static_cast<int>(state.content_size.width)) + "x" +
         std::to_string(static_cast<int>(state.content_size.height)) +
         (state.maximised ? " maximised" : ""));
  };
  note_size();
  restore_window_size(window, {.content_size = {.width = 900, .height = 600}});
  note_size();
  const auto largest = largest_content_size(window);
  // No answer is accepted. A size without room adds a third note, which breaks the expected
  // record.
  if (largest && (largest->width <= 0 || largest->height <= 0)) note("no room on the monitor");
  std::exit(0);
}

TEST(WindowSizeDeathTest, ARestoredSizeIsTheSizeTheWindowReports) {
  // The size made with, then the one restored: content alone, without bar or frame.
  EXPECT_EXIT(run_a_restored_size_is_the_size_the_window_reports(), testing::ExitedWithCode(0),
              "record: 400x300; 900x600\n");
}

}  // namespace
}  // namespace quillmere::platform::conformance
