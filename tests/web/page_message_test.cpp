#include "web/page_message.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_window_controls.hpp"
#include "main_loop.hpp"
#include "stand_in_program.hpp"

namespace quillmere::web {
namespace {

using testing::FakeWindowControls;
using testing::reap_all_children;
using testing::StandInPath;

TEST(PageMessage, FullscreenLeavesAnyFullScreenModeAndEntersBorderlessOtherwise) {
  struct Case {
    const char* name;
    shell::FullScreenMode before;
    shell::FullScreenMode after;
  };
  const Case cases[] = {
      {"none", shell::NotFullScreen{}, shell::BorderlessFullScreen{}},
      {"borderless, no monitor", shell::BorderlessFullScreen{}, shell::NotFullScreen{}},
      {"borderless on a monitor", shell::BorderlessFullScreen{"HDMI-1"}, shell::NotFullScreen{}},
      {"exclusive", shell::ExclusiveFullScreen{{"HDMI-1", 1920, 1080, 60000}},
       shell::NotFullScreen{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindowControls window(c.before);
    handle_page_message(window, "fullscreen");
    ASSERT_EQ(window.modes_set.size(), 1u);
    EXPECT_EQ(window.modes_set[0], c.after);
    // Entering is the page's full screen, which Escape leaves.
    EXPECT_EQ(window.page_full_screens, shell::is_full_screen(c.after) ? 1 : 0);
    // Leaving costs an activation just as entering does.
    EXPECT_EQ(window.activations_consumed, 1);
    EXPECT_EQ(window.drags, 0);
  }
}

TEST(PageMessage, FullscreenWithoutTheUsersActivationChangesNothingSilently) {
  for (const auto refusal :
       {shell::ActivationRefusal::NoActivation, shell::ActivationRefusal::TooMany}) {
    // Both elements are spelled as FullScreenMode because a braced list in a range-for needs one
    // common type to be deduced.
    for (const auto& before : {shell::FullScreenMode{shell::NotFullScreen{}},
                               shell::FullScreenMode{shell::BorderlessFullScreen{}}}) {
      FakeWindowControls window(before);
      window.refusal = refusal;
      ::testing::internal::CaptureStderr();
      handle_page_message(window, "fullscreen");
      // A page asking again and again would fill the log.
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
      EXPECT_TRUE(window.modes_set.empty());
      EXPECT_EQ(window.full_screen_mode(), before);
    }
  }
}

TEST(PageMessage, DragWindowStartsOneDrag) {
  FakeWindowControls window;
  handle_page_message(window, "drag_window");
  EXPECT_EQ(window.drags, 1);
  EXPECT_TRUE(window.modes_set.empty());
}

TEST(PageMessage, NearMissesAreDropped) {
  StandInPath path;  // an empty PATH: any attempt to open a browser would fail loudly
  // Commands match whole and case-sensitively: extra spaces, a trailing newline, a missing letter
  // or two commands in one message make it unknown, and an unknown message leaves no log line.
  for (const char* message :
       {"", "Fullscreen", "FULLSCREEN", "fullscreen ", " fullscreen", "fullscreenx", "fullscree",
        "fullscreen\n", "Drag_window", "drag_window ", " drag_window", "drag-window", "drag_windo",
        "drag_windows", "Open_browser:https://a.test/", " open_browser:https://a.test/",
        "open_browse", "fullscreen drag_window"}) {
    SCOPED_TRACE(message);
    FakeWindowControls window;
    ::testing::internal::CaptureStderr();
    handle_page_message(window, message);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(window.modes_set.empty());
    EXPECT_EQ(window.drags, 0);
  }
}

TEST(PageMessage, BrowserAddressIsTheMessageWithEveryMarkerCutOut) {
  struct Case {
    std::string message;
    std::optional<std::string> address;
  };
  // The marker open_browser: is cut wherever it occurs, in one pass, and the rest must parse as an
  // http or https address. The result is the serialized form: scheme and host in lower case, the
  // default port 443 gone, an empty path turned into a slash. In open_broopen_browser:wser:x the
  // cut joins open_bro and wser: into a new marker, which is not cut again.
  const Case cases[] = {
      {"open_browser:https://a.test/notes", "https://a.test/notes"},
      {"open_browser:http://a.test", "http://a.test/"},
      {"open_browser:HTTPS://A.Test:443/x", "https://a.test/x"},
      {"open_browser:https://a.test/?next=open_browser:x", "https://a.test/?next=x"},
      {"open_browser:open_browser:https://a.test/", "https://a.test/"},
      {"open_browser:https://a.test/open_browser:", "https://a.test/"},
      // Cutting the inner marker spells a new one, which stays.
      {"open_browser:https://a.test/open_broopen_browser:wser:x", "https://a.test/open_browser:x"},
      {"open_browser", std::nullopt},
      {"open_browser:", std::nullopt},
      {"open_browserhttps://a.test/", std::nullopt},
      {"open_browser:a.test", std::nullopt},
      {"open_browser:mailto:someone@a.test", std::nullopt},
      {"open_browser:file:///etc/passwd", std::nullopt},
      {"open_browser:javascript:alert(1)", std::nullopt},
      {"open_browser:-https://a.test/", std::nullopt},
      {"open_browser:https://a .test/", std::nullopt},
      {"open_browser:https://a.test:99999/", std::nullopt},
      {"open_browser:https://", std::nullopt},
      // The address limit, at its edge: "https://a.test/" is 15 bytes.
      {"open_browser:https://a.test/" + std::string(MAX_BROWSER_ADDRESS_LENGTH - 15, 'x'),
       "https://a.test/" + std::string(MAX_BROWSER_ADDRESS_LENGTH - 15, 'x')},
      {"open_browser:https://a.test/" + std::string(MAX_BROWSER_ADDRESS_LENGTH - 14, 'x'),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 60));
    // The longest accepted message is MAX_BROWSER_ADDRESS_LENGTH plus the 13 bytes of the marker,
    // so the limit is on the address left after cutting, not on the message.
    EXPECT_EQ(browser_address(c.message), c.address);
  }
}

TEST(PageMessage, OpenBrowserRunsTheOpenerWithTheSerializedAddress) {
  StandInPath path;
  // Writes one line per argument, so an extra argument would show up in the log as well as a wrong
  // one.
  path.add("xdg-open", "printf '%s\\n' \"$@\" >> '" + path.log().string() + "'");
  FakeWindowControls window;

  handle_page_message(window, "open_browser:HTTPS://A.test/?q=open_browser:1");
  handle_page_message(window, "open_browser:ftp://a.test/");
  handle_page_message(window, "open_browser");

  // The opener writes the log in its own process; reading before it is reaped could find nothing.
  ASSERT_TRUE(reap_all_children());
  EXPECT_EQ(path.read_log(), "https://a.test/?q=1\n");
  // Only the web address asked for the user's activation.
  EXPECT_EQ(window.activations_consumed, 1);
}

TEST(PageMessage, OpenBrowserWithoutTheUsersActivationIsRefusedWithOneLine) {
  struct Case {
    shell::ActivationRefusal refusal;
    std::string line;
  };
  const Case cases[] = {
      {shell::ActivationRefusal::NoActivation,
       "open_browser refused: no click or key press on the page before it\n"},
      {shell::ActivationRefusal::TooMany, "open_browser refused: more than 5 in 10 s\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    StandInPath path;  // an empty PATH: any attempt to open a browser would fail loudly
    FakeWindowControls window;
    window.refusal = c.refusal;
    ::testing::internal::CaptureStderr();
    // Unlike fullscreen, a refused open_browser is logged, with a line that depends on the
    // refusal.
    handle_page_message(window, "open_browser:https://a.test/");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
  }
}

TEST(PageMessage, AnAddressOverTheLimitIsDroppedWithOneLine) {
  StandInPath path;
  FakeWindowControls window;
  ::testing::internal::CaptureStderr();
  // 15 bytes of prefix and MAX_BROWSER_ADDRESS_LENGTH - 14 letters make an address one byte too
  // long.
  handle_page_message(
      window, "open_browser:https://a.test/" + std::string(MAX_BROWSER_ADDRESS_LENGTH - 14, 'x'));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "open_browser dropped: an address over 8000 bytes\n");
  // The length is checked first, so an address that cannot be opened does not cost the user's
  // click.
  EXPECT_EQ(window.activations_consumed, 0);
}

TEST(PageMessage, AFailedOpenerIsReportedOnStandardErrorOnly) {
  StandInPath path;
  path.add("xdg-open", "exit 3");
  FakeWindowControls window;

  ::testing::internal::CaptureStderr();
  // The capture stays open across the reaping below, since the exit code is not known when this
  // call returns.
  handle_page_message(window, "open_browser:https://a.test/");
  // Reported once the opener has exited, from the main loop.
  ASSERT_TRUE(reap_all_children());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no browser: return code 3\n");
}

}  // namespace
}  // namespace quillmere::web
