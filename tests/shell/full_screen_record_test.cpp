/*
 * Drives a record of the window's full-screen mode without any window, by playing the requests and
 * window-system events that would reach it. A request outside a transition is recorded at once;
 * one made during a transition waits and is handed back when the transition ends. The caller must
 * then request it again, as the record does not apply it. Each scenario starts from a new record
 * and compares the final mode, pending mode and transition flag.
 */
#include "shell/full_screen_record.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillmere::shell {
namespace {

const FullScreenMode NONE = NotFullScreen{};
const FullScreenMode BORDERLESS = BorderlessFullScreen{};
// Also what the record fills in by itself when full screen begins with no mode recorded, since
// MONITOR names the same screen.
const FullScreenMode ON_SCREEN_1 = BorderlessFullScreen{"Screen-1"};
const FullScreenMode EXCLUSIVE = ExclusiveFullScreen{VideoMode{"Screen-1", 1920, 1080, 60000}};
const std::optional<std::string> MONITOR = "Screen-1";

// The setter with the outcome it must give.
struct Request {
  FullScreenMode mode;
  // Recorded for a change, Unchanged for the mode already held, and Pending for any request during
  // a transition, even one equal to the current mode.
  SetterOutcome outcome;
};
// The window starts entering (true) or leaving full screen.
struct Started {
  bool entering;
};
// The window system reports the state; the end hands back this pending mode.
struct Ended {
  // The state actually reached, which may differ from the one the transition was heading for: a
  // refused entry starts with true and ends with false.
  bool full_screen;
  // Empty when no request came in during the transition.
  std::optional<FullScreenMode> pending;
};
using Step = std::variant<Request, Started, Ended>;

// State after the last step; the outcomes along the way are checked in run.
struct Expected {
  FullScreenMode mode;
  std::optional<FullScreenMode> pending;
  bool under_way;
};

// Plays one step and checks what it returns. Failures do not stop the scenario, so the later steps
// and the final comparison still run.
void run(FullScreenRecord& record, const Step& step) {
  if (const auto* request = std::get_if<Request>(&step)) {
    EXPECT_EQ(record.request(request->mode), request->outcome);
  } else if (const auto* started = std::get_if<Started>(&step)) {
    record.transition_started(started->entering, MONITOR);
  } else {
    const auto& ended = std::get<Ended>(step);
    // Only the pending mode is compared here; the style that comes back with it has its own test
    // below.
    EXPECT_EQ(record.transition_ended(ended.full_screen, MONITOR).pending, ended.pending);
  }
}

TEST(FullScreenRecord, Transitions) {
  using enum SetterOutcome;
  // Ending in full screen keeps a recorded mode, or records borderless on the window's monitor if
  // there was none. Ending out of full screen always gives none, whatever was recorded. For
  // example, Started{true} with nothing recorded gives ON_SCREEN_1, a later request for EXCLUSIVE
  // only becomes pending, and the mode stays ON_SCREEN_1 until that request is made again after
  // the end.
  const struct {
    const char* name;
    std::vector<Step> steps;
    Expected expected;
  } cases[] = {
      {"starts with none", {}, {NONE, std::nullopt, false}},
      {"records a new mode at once", {Request{BORDERLESS, Recorded}}, {BORDERLESS, {}, false}},
      {"the same mode again changes nothing",
       {Request{BORDERLESS, Recorded}, Request{BORDERLESS, Unchanged}},
       {BORDERLESS, {}, false}},
      {"none while none changes nothing", {Request{NONE, Unchanged}}, {NONE, {}, false}},
      {"a named monitor is another mode",
       {Request{BORDERLESS, Recorded}, Request{ON_SCREEN_1, Recorded}},
       {ON_SCREEN_1, {}, false}},
      {"the setter's own transition keeps the recorded mode",
       {Request{BORDERLESS, Recorded}, Started{true}, Ended{true, {}}},
       {BORDERLESS, {}, false}},
      {"a request during a transition waits as the pending mode",
       {Request{BORDERLESS, Recorded}, Started{true}, Request{NONE, Pending}},
       {BORDERLESS, NONE, true}},
      {"the last request during a transition wins",
       {Started{true}, Request{NONE, Pending}, Request{EXCLUSIVE, Pending}},
       {ON_SCREEN_1, EXCLUSIVE, true}},
      {"the end of the transition hands the pending mode back",
       {Request{BORDERLESS, Recorded}, Started{true}, Request{NONE, Pending}, Ended{true, NONE}},
       {BORDERLESS, {}, false}},
      {"the handed-back mode goes through the setter's rules",
       {Started{true}, Request{NONE, Pending}, Ended{true, NONE}, Request{NONE, Recorded}},
       {NONE, {}, false}},
      {"even the same mode waits during a transition",
       {Request{BORDERLESS, Recorded}, Started{true}, Request{BORDERLESS, Pending}},
       {BORDERLESS, BORDERLESS, true}},
      {"the menu item or key entering from none records the window's monitor",
       {Started{true}},
       {ON_SCREEN_1, {}, true}},
      {"...and the record stays when the window is in full screen",
       {Started{true}, Ended{true, {}}},
       {ON_SCREEN_1, {}, false}},
      {"entering keeps a mode already recorded",
       {Request{EXCLUSIVE, Recorded}, Started{true}},
       {EXCLUSIVE, {}, true}},
      {"leaving keeps the mode until the window is out of full screen",
       {Request{BORDERLESS, Recorded}, Started{true}, Ended{true, {}}, Started{false}},
       {BORDERLESS, {}, true}},
      {"out of full screen the record returns to none",
       {Request{BORDERLESS, Recorded}, Started{true}, Ended{true, {}}, Started{false},
        Ended{false, {}}},
       {NONE, {}, false}},
      {"the window manager entering on its own records the window's monitor",
       {Ended{true, {}}},
       {ON_SCREEN_1, {}, false}},
      {"the window manager leaving on its own records none",
       {Request{EXCLUSIVE, Recorded}, Ended{false, {}}},
       {NONE, {}, false}},
      {"a refused entry ends with none",
       {Request{BORDERLESS, Recorded}, Started{true}, Ended{false, {}}},
       {NONE, {}, false}},
  };
  for (const auto& c : cases) {
    // Names the scenario in failures reported from inside run, which does not know it.
    SCOPED_TRACE(c.name);
    FullScreenRecord record;
    for (const auto& step : c.steps) run(record, step);
    EXPECT_EQ(record.mode(), c.expected.mode);
    EXPECT_EQ(record.pending_mode(), c.expected.pending);
    EXPECT_EQ(record.transition_under_way(), c.expected.under_way);
  }
}

TEST(FullScreenRecord, SavedStyleComesBackOnlyWhenFullScreenEnds) {
  FullScreenRecord record;
  record.transition_started(true, MONITOR);
  // Saved while entering, so it must outlive the end of this transition and wait for the one that
  // leaves.
  record.save_style_mask(StyleMask::from_bits(32775));
  // The window is now in full screen, so restoring the style here would be too early.
  EXPECT_EQ(record.transition_ended(true, MONITOR).style_to_restore, std::nullopt);

  // The style was saved in the previous transition; starting another one must not discard it.
  record.transition_started(false, MONITOR);
  EXPECT_EQ(record.transition_ended(false, MONITOR).style_to_restore, StyleMask::from_bits(32775));
  // Given back once.
  EXPECT_EQ(record.transition_ended(false, MONITOR).style_to_restore, std::nullopt);
}

}  // namespace
}  // namespace quillmere::shell
