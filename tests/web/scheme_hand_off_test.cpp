/*
 * Checks which addresses leave the web view for the desktop's opener and under what condition.
 * scheme_route sorts a scheme into a route, and SchemeHandOff::take acts on it: it returns false
 * to leave the address to the view, and true once it has dealt with it, whether opened, held or
 * refused. HandOffFixture supplies the surroundings, with a fake window for activations, a
 * scripted xdg-open and a question whose reply the test holds. Openers are child processes, so
 * opened() reaps them before it reads the log.
 */
#include "web/scheme_hand_off.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_window_controls.hpp"
#include "main_loop.hpp"
#include "stand_in_program.hpp"
#include "web/page_message.hpp"

namespace quillmere::web {
namespace {

using testing::FakeWindowControls;
using testing::reap_all_children;
using testing::StandInPath;

TEST(SchemeRoute, WebAndLocalSchemesStayInTheViewMailAndPhoneNeedAClickTheRestAsk) {
  struct Case {
    const char* scheme;
    SchemeRoute route;
  };
  // mailtox and webkit share a beginning with known names, which shows that the whole name is
  // compared and that unknown schemes fall to AskFirst.
  const Case cases[] = {
      {"http", SchemeRoute::View},
      {"https", SchemeRoute::View},
      {"about", SchemeRoute::View},
      {"blob", SchemeRoute::View},
      {"file", SchemeRoute::View},
      {"data", SchemeRoute::View},
      {"javascript", SchemeRoute::View},
      {"webkit-pdfjs-viewer", SchemeRoute::View},
      {"mailto", SchemeRoute::AfterActivation},
      {"tel", SchemeRoute::AfterActivation},
      {"zoommtg", SchemeRoute::AskFirst},
      {"ftp", SchemeRoute::AskFirst},
      {"mailtox", SchemeRoute::AskFirst},
      {"webkit", SchemeRoute::AskFirst},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scheme);
    EXPECT_EQ(scheme_route(c.scheme), c.route);
  }
}

// The hand-off with a stand-in opener that logs its argument, and a question
// the test answers.
struct HandOffFixture {
  HandOffFixture() {
    path.add("xdg-open", "printf '%s\\n' \"$@\" >> '" + path.log().string() + "'");
  }

  bool take(std::string_view address) {
    ::testing::internal::CaptureStderr();
    // Captured during the call alone; what the main loop prints later does not reach lines.
    const bool taken = hand_off.take(address);
    lines += ::testing::internal::GetCapturedStderr();
    return taken;
  }

  // The openers run side by side, so their lines come in no set order.
  std::string opened() {
    EXPECT_TRUE(reap_all_children());
    std::vector<std::string> calls;
    std::istringstream log(path.read_log());
    for (std::string line; std::getline(log, line);) calls.push_back(line + '\n');
    std::ranges::sort(calls);
    std::string sorted;
    for (const auto& call : calls) sorted += call;
    return sorted;
  }

  StandInPath path;
  FakeWindowControls window;
  std::vector<std::string> asked;
  // The reply to the latest question; empty until one has been asked, so call it after a take that
  // asks.
  std::move_only_function<void(bool)> answer;
  std::string lines;
  // Declared last because it refers to window and its question writes to asked and answer; those
  // are built before it and outlive it.
  SchemeHandOff hand_off{window, [this](const std::string& scheme, auto reply) {
                           asked.push_back(scheme);
                           answer = std::move(reply);
                         }};
};

TEST(SchemeHandOff, TheViewKeepsWhatItShowsAndNothingLocalIsHandedOver) {
  HandOffFixture f;
  for (const char* address : {"https://a.test/", "file:///etc/passwd", "data:text/html,x",
                              "javascript:alert(1)", "about:blank", "not an address"}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(f.take(address));
  }
  EXPECT_EQ(f.opened(), "");
  EXPECT_EQ(f.lines, "");
  EXPECT_TRUE(f.asked.empty());
  EXPECT_EQ(f.window.activations_consumed, 0);
}

TEST(SchemeHandOff, MailAndPhoneGoToTheOpenerAfterAnActivationOnly) {
  HandOffFixture f;
  // The scheme is matched and passed on in lower case.
  EXPECT_TRUE(f.take("MAILTO:a@example.org?subject=Hi"));
  EXPECT_TRUE(f.take("tel:+1-555-0100"));
  f.window.refusal = shell::ActivationRefusal::NoActivation;
  // Refused, yet still true: the view is not to load it either.
  EXPECT_TRUE(f.take("mailto:b@example.org"));

  EXPECT_EQ(f.opened(), "mailto:a@example.org?subject=Hi\ntel:+1-555-0100\n");
  EXPECT_EQ(f.lines,
            "mailto: address handed to the desktop\n"
            "tel: address handed to the desktop\n"
            "mailto: address refused: no click or key press on the page before it\n");
  EXPECT_TRUE(f.asked.empty());
}

TEST(SchemeHandOff, AnyOtherSchemeIsHandedOverOnlyWhenTheUserAgrees) {
  HandOffFixture f;
  EXPECT_TRUE(f.take("zoommtg://x/join?id=1"));
  EXPECT_EQ(f.asked, std::vector<std::string>{"zoommtg"});
  // A page asking again while the question is open gets no second one.
  EXPECT_TRUE(f.take("zoommtg://y"));
  EXPECT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.opened(), "");
  f.answer(false);
  EXPECT_EQ(f.opened(), "");

  // The answer closed the question, so a new one may be asked; the address refused meanwhile was
  // not queued and is not opened.
  EXPECT_TRUE(f.take("zoommtg://z"));
  f.answer(true);
  EXPECT_EQ(f.opened(), "zoommtg://z\n");
  EXPECT_EQ(f.lines,
            "zoommtg: address held until the user agrees\n"
            "zoommtg: address refused: the user is still being asked about another\n"
            "zoommtg: address held until the user agrees\n");
  // No activation is needed to ask, or used up by it.
  EXPECT_EQ(f.window.activations_consumed, 0);
}

TEST(SchemeHandOff, AnAddressOverTheLimitOrAFailedOpenerEachGiveOneLine) {
  HandOffFixture f;
  // The prefix mailto: adds 7 bytes to a run of letters that is already at the limit.
  EXPECT_TRUE(f.take("mailto:" + std::string(MAX_BROWSER_ADDRESS_LENGTH, 'a')));
  EXPECT_EQ(f.window.activations_consumed, 0);
  EXPECT_EQ(f.lines, "mailto: address dropped: over 8000 bytes\n");

  f.path.add("xdg-open", "exit 3");
  ::testing::internal::CaptureStderr();
  // Called directly, as the fixture's take would end the capture before the opener's failure is
  // printed.
  EXPECT_TRUE(f.hand_off.take("tel:1"));
  // Reported once the opener has exited, from the main loop.
  ASSERT_TRUE(reap_all_children());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "tel: address handed to the desktop\ntel: no handler: return code 3\n");
}

}  // namespace
}  // namespace quillmere::web
