// The event-loop callback over the main window on the headless backend.
#include "app/handle_event.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "headless_platform.hpp"
#include "window/main_window.hpp"

namespace quillmere::app {
namespace {

using platform::Event;
using platform::LoopControl;
using platform::MenuOrigin;
using platform::WindowEventKind;
using Calls = std::vector<std::string>;

// The number is arbitrary, but CLOSE_ITEM_CHOSEN and the expected MenuId(7) lines must carry the
// same one. The row for another menu-bar item uses 8 so that it cannot match.
const shell::CloseItem CLOSE_ITEM{shell::MenuId{7}};
const Event INITIAL_LAUNCH = platform::LoopStarted{platform::StartCause::InitialLaunch};
const Event REACTIVATED = platform::LoopStarted{platform::StartCause::Reactivated};
const Event CLOSE_ITEM_CHOSEN = platform::MenuActivation{shell::MenuId{7}};
const Event CLOSE_REQUESTED = platform::WindowEvent{WindowEventKind::CloseRequested};
const Event QUIT = platform::QuitRequested{};
const Event PAGE_LETS_GO = platform::PageLeaveAnswered{true};
const Event PAGE_STAYS = platform::PageLeaveAnswered{false};

// std::get throws std::bad_variant_access if the result holds another alternative than the loop,
// which ends the test here and not at some later use of the loop.
platform::EventLoop headless_loop() {
  return std::get<platform::EventLoop>(
      *platform::create_event_loop({.application_id = "org.quillmere.Test"}));
}

// Creating the window already makes the backend record calls. They are cleared here, so the call
// lists in the rows hold just what the events caused.
std::shared_ptr<window::MainWindow> shown_window(platform::EventLoop& loop) {
  auto window = window::create_main_window(loop, {.width = 800, .height = 600}, {});
  EXPECT_TRUE(window);
  (*window)->native().impl().calls.clear();
  return std::move(*window);
}

// Each row gets a fresh loop, window and question, then plays its events in order through one
// control and one stream. Output, window calls and page questions add up over the row, while the
// control compared at the end is what the last event left.
TEST(HandleEvent, ReactsToEachSequence) {
  const std::string banner = std::string(BANNER) + "\n";
  // The second line reads false for the close item; the row with MenuId(8) expects true there.
  const std::string close_lines = "Clicked on MenuId(7)\nClicked on false\n";
  const struct {
    const char* name;
    // The close item asks for "minimise" just when the window is not minimised yet, so the same
    // event expects one call or none depending on this flag.
    bool minimised_before;
    std::vector<Event> events;
    std::string output;
    LoopControl control;
    Calls calls;
    // How often the page was asked.
    int page_asked = 0;
  } cases[] = {
      {"initial launch", false, {INITIAL_LAUNCH}, banner, platform::Wait{}, {}},
      {"another loop start", false, {REACTIVATED}, "", platform::Wait{}, {}},
      // The page has its say first; a second way out at its question quits.
      {"close requested", false, {CLOSE_REQUESTED}, "", platform::Wait{}, {}, 1},
      {"quit", false, {QUIT}, "", platform::Wait{}, {}, 1},
      {"close requested, the page lets go",
       false,
       {CLOSE_REQUESTED, PAGE_LETS_GO},
       "",
       platform::Exit{0},
       {},
       1},
      {"quit twice", false, {QUIT, QUIT}, "", platform::Exit{0}, {}, 1},
      {"close requested at the question",
       false,
       {QUIT, CLOSE_REQUESTED},
       "",
       platform::Exit{0},
       {},
       1},
      {"the user stays, then quits again",
       false,
       {QUIT, PAGE_STAYS, QUIT},
       "",
       platform::Wait{},
       {},
       2},
      {"an outcome nobody asked for", false, {PAGE_LETS_GO}, "", platform::Wait{}, {}, 0},
      {"resized",
       false,
       {platform::WindowEvent{WindowEventKind::Resized}},
       "",
       platform::Wait{},
       {}},
      {"focus changed",
       false,
       {platform::WindowEvent{WindowEventKind::FocusChanged}},
       "",
       platform::Wait{},
       {}},
      {"close item on a visible window",
       false,
       {CLOSE_ITEM_CHOSEN},
       close_lines,
       platform::Wait{},
       {"minimise"}},
      {"close item on a minimised window",
       true,
       {CLOSE_ITEM_CHOSEN},
       close_lines,
       platform::Wait{},
       {}},
      {"another menu-bar item",
       false,
       {platform::MenuActivation{shell::MenuId{8}}},
       "Clicked on MenuId(8)\nClicked on true\n",
       platform::Wait{},
       {}},
      {"an item of another menu",
       false,
       {platform::MenuActivation{shell::MenuId{7}, MenuOrigin::ContextMenu}},
       "",
       platform::Wait{},
       {}},
      {"redraw", false, {platform::RedrawRequested{}}, "", platform::Wait{}, {}},
      {"loop destroyed", false, {platform::LoopDestroyed{}}, "", platform::Wait{}, {}},
      {"the banner once per run, the close item's lines every time",
       false,
       {INITIAL_LAUNCH, CLOSE_ITEM_CHOSEN, REACTIVATED, CLOSE_ITEM_CHOSEN},
       banner + close_lines + close_lines,
       platform::Wait{},
       {"minimise"}},
      {"a close request after the close item",
       false,
       {CLOSE_ITEM_CHOSEN, CLOSE_REQUESTED, PAGE_LETS_GO},
       close_lines,
       platform::Exit{0},
       {"minimise"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto loop = headless_loop();
    auto window = shown_window(loop);
    // Written straight into the backend's state, so that preparing the row adds nothing to the
    // recorded calls.
    window->native().impl().minimised = c.minimised_before;
    std::ostringstream out;
    // Whatever the loop control held, every call starts by setting it to wait.
    LoopControl control = platform::Exit{3};
    // Declared before the question, whose callback holds a reference to it.
    int page_asked = 0;
    // Each way out a while after the one before.
    shell::QuitQuestion quit([&] { ++page_asked; },
                             [now = shell::QuitQuestion::Clock::time_point{}]() mutable {
                               // Each reading is one SAME_WAY_OUT later than the last: the first
                               // gives 1 x SAME_WAY_OUT after the clock's epoch, the second 2 x.
                               // With the real clock the events of a row would follow each other
                               // almost at once, and QUIT, QUIT would not stand for two separate
                               // ways out.
                               return now += shell::QuitQuestion::SAME_WAY_OUT;
                             });
    for (const Event& event : c.events) {
      handle_event(CLOSE_ITEM, *window, quit, event, control, out);
    }
    EXPECT_EQ(page_asked, c.page_asked);
    EXPECT_EQ(out.str(), c.output);
    // The index tells which alternative is held but not its value: Exit{3} and Exit{0} have the
    // same index. The code therefore gets its own check below, which also catches an Exit{3} left
    // over from before the first event.
    EXPECT_EQ(control.index(), c.control.index());
    if (const auto* exit = std::get_if<platform::Exit>(&control)) {
      EXPECT_EQ(exit->code, std::get<platform::Exit>(c.control).code);
    }
    EXPECT_EQ(window->native().impl().calls, c.calls);
  }
}

// The whole run on the headless loop: LoopStarted first, the window's own events
// after it, and the close request ending the process with 0 once the page
// lets go.
TEST(HandleEventDeathTest, RunEndsWithTheCloseRequest) {
  // Events are posted before the loop runs and are delivered in that order. The pattern is
  // anchored at both ends and allows one pair of "Clicked on" lines, so the close item posted
  // after PAGE_LETS_GO must not be handled any more.
  auto loop = headless_loop();
  auto window = shown_window(loop);
  loop.impl().posted.emplace_back(CLOSE_ITEM_CHOSEN);
  loop.impl().posted.emplace_back(CLOSE_REQUESTED);
  loop.impl().posted.emplace_back(PAGE_LETS_GO);
  loop.impl().posted.emplace_back(CLOSE_ITEM_CHOSEN);
  // Asking the page does nothing here; its answer is the PAGE_LETS_GO posted above. With a single
  // way out in the run, the real clock does no harm.
  shell::QuitQuestion quit([] {});
  EXPECT_EXIT(loop.run([&](Event event, LoopControl& control) {
    // A death test matches the child process's standard error, so the handler's output goes there
    // and not into a string stream.
    handle_event(CLOSE_ITEM, *window, quit, std::move(event), control, std::cerr);
  }),
              testing::ExitedWithCode(0),
              "^" + std::string(BANNER) + "\nClicked on MenuId\\(7\\)\nClicked on false\n$");
}

}  // namespace
}  // namespace quillmere::app
