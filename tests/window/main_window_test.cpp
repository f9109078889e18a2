// The main window's policy over the headless backend: each case is a sequence of
// what the program and the window system do, and what the window system was
// asked in return.
#include "window/main_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "headless_platform.hpp"

namespace quillmere::window {
namespace {

using platform::headless::report_full_screen;
using platform::headless::run_main_queue;
using shell::BorderlessFullScreen;
using shell::FullScreenMode;
using shell::NotFullScreen;
using Calls = std::vector<std::string>;

const FullScreenMode NONE = NotFullScreen{};
const FullScreenMode BORDERLESS = BorderlessFullScreen{};
// Names a monitor and so differs from BORDERLESS, which names none. The cases use this to tell a
// full screen the window system or the menu began from one set through set_full_screen_mode().
const FullScreenMode ON_SCREEN_1 = BorderlessFullScreen{"Screen-1"};

// The page (or any caller) sets the mode.
struct SetMode {
  FullScreenMode mode;
};
// The main loop runs the work queued on it.
struct RunQueue {};
// The window system reports the window in or out of full screen.
struct Reported {
  // False reports the end of full screen, and after a request to enter it also plays a refusal.
  bool full_screen;
};
// The menu's Toggle Full Screen or its key, which the backend carries out.
struct MenuEnters {};
struct MenuLeaves {};
struct Drag {};
// The user clicks the page, or presses a button on it and holds it.
struct Click {};
struct Press {};
// The page's "fullscreen" with the user's activation, as the page bridge handles it.
struct PageEnters {};
using Step = std::variant<SetMode, RunQueue, Reported, MenuEnters, MenuLeaves, Drag, Click, Press,
                          PageEnters>;

shell::MenuBar no_menu() { return {}; }

// Creating the window already records calls such as "show", so tests that compare later calls
// clear the list first.
std::shared_ptr<MainWindow> make_window(platform::EventLoop& loop, bool resizable,
                                        bool fullscreen = false) {
  auto window = create_main_window(
      loop, {.width = 800, .height = 600, .resizable = resizable, .fullscreen = fullscreen},
      no_menu());
  // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which a function with
  // a result cannot do.
  EXPECT_TRUE(window);
  return std::move(*window);
}

// Plays one step. SetMode, PageEnters and Drag call the window's own methods, Reported, Click and
// Press arrive through the headless backend as events, and the menu steps act on the native window
// directly, so the window's policy has to learn of them from there.
void run(MainWindow& window, const Step& step) {
  if (const auto* set = std::get_if<SetMode>(&step)) {
    window.set_full_screen_mode(set->mode);
  } else if (std::holds_alternative<RunQueue>(step)) {
    run_main_queue();
  } else if (const auto* reported = std::get_if<Reported>(&step)) {
    report_full_screen(window.native(), reported->full_screen);
  } else if (std::holds_alternative<MenuEnters>(step)) {
    window.native().enter_full_screen();
  } else if (std::holds_alternative<MenuLeaves>(step)) {
    window.native().leave_full_screen();
  } else if (std::holds_alternative<Click>(step)) {
    platform::headless::click(window.native());
  } else if (std::holds_alternative<Press>(step)) {
    platform::headless::press(window.native());
  } else if (std::holds_alternative<PageEnters>(step)) {
    // The activation is used up before the request, so a case with PageEnters needs a Click
    // earlier in its steps. A failure here leaves run() but not the test's loop.
    ASSERT_TRUE(window.consume_user_activation());
    window.enter_page_full_screen();
  } else {
    // Drag is handled by being what remains. A new kind of Step needs its own branch above, or it
    // would be played as a drag.
    window.drag();
  }
}

platform::EventLoop headless_loop() {
  // std::get throws if the result holds another alternative than an event loop, which ends the
  // test there.
  return std::get<platform::EventLoop>(
      *platform::create_event_loop({.application_id = "org.quillmere.Test"}));
}

TEST(MainWindow, CreationShowsTheWindowAndQueuesFullScreen) {
  auto loop = headless_loop();
  auto window = make_window(loop, true, true);
  auto& native = window->native().impl();
  EXPECT_EQ(native.calls, (Calls{"show", "request_redraw"}));
  // The mode reads as full screen at once, though the backend has not been asked yet:
  // enter_full_screen appears in the calls after the queue has run.
  EXPECT_EQ(window->full_screen_mode(), BORDERLESS);
  EXPECT_TRUE(window->is_visible());
  run_main_queue();
  EXPECT_EQ(native.calls, (Calls{"show", "request_redraw", "enter_full_screen"}));
}

// A mode set is queued, and a transition lasts from the request to the window system's report. In
// "a mode set during a transition waits for its end", NONE is set after enter_full_screen but
// before any report, so running the queue asks nothing and the mode still reads BORDERLESS. The
// next case adds Reported{true} before the queue runs, and leave_full_screen follows.
TEST(MainWindow, Policy) {
  // The two masks differ by the R alone. A fixed-size window gets this one before it enters and
  // the other once it is reported out, so the order of calls matters. If the window system entered
  // by itself, neither is set.
  const std::string WIDEN = "set_style_mask TCMRF";
  const std::string RESTORE = "set_style_mask TCMF";
  const struct {
    const char* name;
    bool resizable;
    std::vector<Step> steps;
    // The calls the steps caused, compared in full and in order. In the drag case that sets NONE,
    // the last Drag is still refused: the mode already reads NONE, but the window has not been
    // reported out. With Reported{false} before it, the drag starts from the same press.
    Calls calls;
    // Read straight after the last step, before the queue is run for cleaning up.
    FullScreenMode mode;
  } cases[] = {
      {"a mode set is carried out once the caller has returned",
       true,
       {SetMode{BORDERLESS}},
       {},
       BORDERLESS},
      {"...by the queued work",
       true,
       {SetMode{BORDERLESS}, RunQueue{}, Reported{true}},
       {"enter_full_screen"},
       BORDERLESS},
      {"the same mode twice asks once",
       true,
       {SetMode{BORDERLESS}, SetMode{BORDERLESS}, RunQueue{}},
       {"enter_full_screen"},
       BORDERLESS},
      {"leaving full screen",
       true,
       {SetMode{BORDERLESS}, RunQueue{}, Reported{true}, SetMode{NONE}, RunQueue{},
        Reported{false}},
       {"enter_full_screen", "leave_full_screen"},
       NONE},
      {"a fixed-size window is made resizable for full screen, and its style comes back",
       false,
       {SetMode{BORDERLESS}, RunQueue{}, Reported{true}, SetMode{NONE}, RunQueue{},
        Reported{false}},
       {WIDEN, "enter_full_screen", "leave_full_screen", RESTORE},
       NONE},
      {"...also when the menu enters and the window manager leaves",
       false,
       {MenuEnters{}, Reported{true}, Reported{false}},
       {WIDEN, "enter_full_screen", RESTORE},
       NONE},
      {"leaving full screen the window manager gave leaves a fixed size alone",
       false,
       {Reported{true}, SetMode{NONE}, RunQueue{}, Reported{false}},
       {"leave_full_screen"},
       NONE},
      {"a mode set during a transition waits for its end",
       true,
       {SetMode{BORDERLESS}, RunQueue{}, SetMode{NONE}, RunQueue{}},
       {"enter_full_screen"},
       BORDERLESS},
      {"...and is carried out after it",
       true,
       {SetMode{BORDERLESS}, RunQueue{}, SetMode{NONE}, Reported{true}, RunQueue{},
        Reported{false}},
       {"enter_full_screen", "leave_full_screen"},
       NONE},
      {"a queued mode the window manager already gave is not asked for again",
       true,
       {SetMode{BORDERLESS}, Reported{true}, RunQueue{}, SetMode{NONE}, RunQueue{},
        Reported{false}},
       {"leave_full_screen"},
       NONE},
      {"the menu entering from none records the window's monitor",
       true,
       {MenuEnters{}, Reported{true}},
       {"enter_full_screen"},
       ON_SCREEN_1},
      {"the window manager entering on its own is recorded",
       true,
       {Reported{true}},
       {},
       ON_SCREEN_1},
      {"a refused entry ends with none",
       true,
       {SetMode{BORDERLESS}, RunQueue{}, Reported{false}},
       {"enter_full_screen"},
       NONE},
      {"a drag moves the window from the press", true, {Press{}, Drag{}}, {"begin_drag"}, NONE},
      {"no drag without a press to start from", true, {Drag{}}, {}, NONE},
      {"no drag in full screen, however it was entered",
       true,
       {Press{}, Reported{true}, Drag{}, SetMode{NONE}, RunQueue{}, Drag{}},
       {"leave_full_screen"},
       NONE},
      {"a drag again once full screen has ended",
       true,
       {Press{}, Reported{true}, Drag{}, Reported{false}, Drag{}},
       {"begin_drag"},
       NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto loop = headless_loop();
    auto window = make_window(loop, c.resizable);
    auto& native = window->native().impl();
    // Drops the "show" and "request_redraw" of creation, so that the list begins with the steps.
    native.calls.clear();
    for (const auto& step : c.steps) run(*window, step);
    EXPECT_EQ(native.calls, c.calls);
    EXPECT_EQ(window->full_screen_mode(), c.mode);
    // Runs what a case left queued, as the first one does, while its window still exists. The
    // queue is not tied to a window, so leftovers would run in the next case.
    run_main_queue();
  }
}

TEST(MainWindow, AFullScreenChangeUsesUpTheUsersActivations) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    // Whether an activation is left after the steps. It is used up when a change is asked for, or
    // when an unrequested one is reported. The report that completes a requested change takes
    // nothing, so in the last case the click between MenuEnters and Reported{true} survives.
    bool page_may_ask;
  } cases[] = {
      {"a click allows one request", {Click{}}, true},
      {"the change the menu or its key makes", {Click{}, MenuEnters{}}, false},
      {"...also leaving", {MenuEnters{}, Reported{true}, Click{}, MenuLeaves{}}, false},
      {"the change the window manager makes on its own", {Click{}, Reported{true}}, false},
      {"the change a page's request makes, with the double click's second press",
       {Click{}, Click{}, PageEnters{}, RunQueue{}},
       false},
      {"a click after the change", {Click{}, MenuEnters{}, Reported{true}, Click{}}, true},
      {"a click while a change asked for is under way",
       {MenuEnters{}, Click{}, Reported{true}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto loop = headless_loop();
    auto window = make_window(loop, true);
    run_main_queue();
    for (const auto& step : c.steps) run(*window, step);
    // Consuming is the way to look, so this can be asked once per case.
    EXPECT_EQ(window->consume_user_activation().has_value(), c.page_may_ask);
    run_main_queue();
  }
}

TEST(MainWindow, EscapeLeavesOnlyTheFullScreenThePageAskedFor) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    // True in a single case. The page's claim on Escape ends with its full screen: when the menu
    // enters afterwards, Escape does nothing.
    bool leaves;
  } cases[] = {
      {"the page's", {Click{}, PageEnters{}, RunQueue{}, Reported{true}}, true},
      {"the menu's or its key's", {MenuEnters{}, Reported{true}}, false},
      {"the window manager's", {Reported{true}}, false},
      {"the configuration's", {SetMode{BORDERLESS}, RunQueue{}, Reported{true}}, false},
      {"the menu's after the page's ended",
       {Click{}, PageEnters{}, RunQueue{}, Reported{true}, MenuLeaves{}, Reported{false},
        MenuEnters{}, Reported{true}},
       false},
      {"none", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto loop = headless_loop();
    auto window = make_window(loop, true);
    run_main_queue();
    for (const auto& step : c.steps) run(*window, step);
    // Taken before the key, since the mode that must survive differs between cases: BORDERLESS
    // when it was set, ON_SCREEN_1 when the menu or the window system began it.
    const FullScreenMode before = window->full_screen_mode();
    EXPECT_EQ(platform::headless::press_escape(window->native()), c.leaves);
    // The mode reads NONE at once, without a report from the window system. The request queued for
    // the backend runs just below.
    EXPECT_EQ(window->full_screen_mode(), c.leaves ? NONE : before);
    run_main_queue();
  }
}

TEST(MainWindow, VisibleWhenShownAndNotMinimised) {
  auto loop = headless_loop();
  auto window = make_window(loop, true);
  EXPECT_TRUE(window->is_visible());
  window->minimise();
  EXPECT_TRUE(window->is_minimised());
  EXPECT_FALSE(window->is_visible());
  // Minimising asks the backend once, and neither query adds a call.
  EXPECT_EQ(window->native().impl().calls, (Calls{"show", "request_redraw", "minimise"}));
}

TEST(MainWindow, WorkQueuedForAWindowThatIsGoneDoesNothing) {
  auto loop = headless_loop();
  auto window = make_window(loop, true);
  window->set_full_screen_mode(BORDERLESS);
  // Drops the owner the test holds while the mode change is still queued.
  window.reset();
  // The queued item still runs and is counted, so it has to notice by itself that its window is
  // gone. The 1 also shows that creating a window without full screen queues nothing.
  EXPECT_EQ(run_main_queue(), 1);
}

}  // namespace
}  // namespace quillmere::window
