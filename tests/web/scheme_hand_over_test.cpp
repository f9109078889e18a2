/*
 * Drives SchemeHandOver with addresses a page navigates to and checks which stay in the view,
 * which reach the desktop's opener and which wait for the user. The fixture is the hand-over's
 * host: it supplies the page address and the handler's name, and keeps each question until the
 * test answers it. An address passes through take() with a chosen time, so gaps need no waiting,
 * and opened() then runs the main loop until the openers have exited. Refusals are seen in three
 * places: the log lines, the questions asked and the activations consumed.
 */
#include "web/scheme_hand_over.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
  // The last two rows show that a scheme is matched whole: "mailtox" and "webkit" only share a
  // beginning with known ones, so they ask first.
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

// The hand-over with a stand-in opener that logs its argument, and a question
// the test answers.
struct HandOverFixture : HandOverHost {
  HandOverFixture() {
    // Appends, since several openers may write to the same log at once. Each argument gets a line
    // of its own.
    path.add("xdg-open", "printf '%s\\n' \"$@\" >> '" + path.log().string() + "'");
  }

  std::string page_address() const override { return page; }
  std::optional<std::string> scheme_handler(const std::string&) const override { return handler; }
  void ask(platform::PageQuestion question,
           std::move_only_function<void(platform::PageAnswer)> reply) override {
    // Nothing is answered here: the reply is kept, so a test can send more addresses while the
    // question is still open.
    asked.push_back(std::move(question));
    pending = std::move(reply);
  }

  bool take(std::string_view address,
            SchemeHandOver::Clock::time_point at = SchemeHandOver::Clock::now()) {
    ::testing::internal::CaptureStderr();
    // The result is true when the view must not load the address, whether it was handed over, held
    // or refused.
    const bool taken = hand_over.take_at(address, at);
    lines += ::testing::internal::GetCapturedStderr();
    return taken;
  }

  void answer(bool accepted, bool checked = false) {
    ASSERT_TRUE(pending);
    // Emptied before the reply runs, so a question asked from within the reply would keep its own,
    // and a second answer without a new question fails the check above.
    std::exchange(pending, {})(platform::PageAnswer{.accepted = accepted, .checked = checked});
  }

  // The openers run side by side, so their lines come in no set order.
  std::string opened() {
    // The log is complete only once every opener has exited, so they are reaped before it is read.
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
  std::string page = "http://127.0.0.1:41103/notes";
  std::optional<std::string> handler = "Meetings";
  std::vector<platform::PageQuestion> asked;
  std::move_only_function<void(platform::PageAnswer)> pending;
  std::string lines;
  shell::ContextMenuChoice menu_choice;
  // Declared last because it is built from the members above and goes away before them.
  SchemeHandOver hand_over{window, menu_choice, *this};
};

TEST(SchemeHandOver, TheViewKeepsWhatItShowsAndNothingLocalIsHandedOver) {
  HandOverFixture f;
  for (const char* address : {"https://a.test/", "file:///etc/passwd", "data:text/html,x",
                              "javascript:alert(1)", "about:blank", "not an address"}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(f.take(address));
  }
  EXPECT_EQ(f.opened(), "");
  EXPECT_EQ(f.lines, "");
  EXPECT_TRUE(f.asked.empty());
  // What the view keeps must not use up the click, which the page may still need.
  EXPECT_EQ(f.window.activations_consumed, 0);
}

TEST(SchemeHandOver, MailAndPhoneGoToTheOpenerAfterAnActivationOnly) {
  HandOverFixture f;
  // The scheme is sent in capitals and expected in lower case, both at the opener and in the log
  // line.
  EXPECT_TRUE(f.take("MAILTO:a@example.org?subject=Hi"));
  EXPECT_TRUE(f.take("tel:+1-555-0100"));
  f.window.refusal = shell::ActivationRefusal::NoActivation;
  EXPECT_TRUE(f.take("mailto:b@example.org"));

  EXPECT_EQ(f.opened(), "mailto:a@example.org?subject=Hi\ntel:+1-555-0100\n");
  EXPECT_EQ(f.lines,
            "mailto: address handed to the desktop\n"
            "tel: address handed to the desktop\n"
            "mailto: address refused: no click or key press on the page before it\n");
  EXPECT_TRUE(f.asked.empty());
}

// Open Link chosen in the context menu long after the right click: the
// user's own act, which leaves the page's click for the page. A mail link
// goes to the desktop; another scheme's question is a prompted one.
TEST(SchemeHandOver, ALinkOpenedFromTheContextMenuNeedsNoClickOnThePage) {
  HandOverFixture f;
  f.window.refusal = shell::ActivationRefusal::NoActivation;
  const auto t0 = SchemeHandOver::Clock::now();
  f.menu_choice.chosen(t0);
  // Uses up the menu choice. The next address, 2 ms later, finds none left and turns to the
  // window, which refuses; that attempt is the one activation counted below. The second choice
  // then covers the zoommtg question.
  EXPECT_TRUE(f.take("mailto:a@example.org", t0 + std::chrono::milliseconds(2)));
  EXPECT_TRUE(f.take("mailto:b@example.org", t0 + std::chrono::milliseconds(4)));
  f.menu_choice.chosen(t0);
  EXPECT_TRUE(f.take("zoommtg://x", t0 + std::chrono::milliseconds(6)));
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.asked[0].check, "");
  EXPECT_EQ(f.window.activations_consumed, 1);
  EXPECT_EQ(f.opened(), "mailto:a@example.org\n");
  EXPECT_EQ(f.lines,
            "mailto: address handed to the desktop\n"
            "mailto: address refused: no click or key press on the page before it\n"
            "zoommtg: address held until the user agrees\n");
}

TEST(SchemeHandOver, AnyOtherSchemeIsHandedOverOnlyWhenTheUserAgrees) {
  HandOverFixture f;
  EXPECT_TRUE(f.take("zoommtg://x/join?id=1"));
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.asked[0].heading, "Open this link with Meetings?");
  EXPECT_EQ(f.asked[0].text, "127.0.0.1:41103 wants to open a “zoommtg:” link.");
  EXPECT_EQ(f.asked[0].accept, "_Open");
  EXPECT_EQ(f.asked[0].refuse, "_Cancel");
  // Asked on the user's click: no offer to stop yet.
  EXPECT_EQ(f.asked[0].check, "");
  // A page asking again while the question is open gets no second one.
  EXPECT_TRUE(f.take("zoommtg://y"));
  EXPECT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.opened(), "");
  f.answer(false);
  EXPECT_EQ(f.opened(), "");

  // The first question is closed, so this one is shown. With the address in between refused
  // without touching the click, two activations are used in all.
  EXPECT_TRUE(f.take("zoommtg://z"));
  f.answer(true);
  EXPECT_EQ(f.opened(), "zoommtg://z\n");
  EXPECT_EQ(f.lines,
            "zoommtg: address held until the user agrees\n"
            "zoommtg: address refused: the user is still being asked about another\n"
            "zoommtg: address held until the user agrees\n");
  // Each question shown used up the click that brought it on.
  EXPECT_EQ(f.window.activations_consumed, 2);
}

TEST(SchemeHandOver, WithoutAnApplicationTheQuestionOnlyTells) {
  HandOverFixture f;
  f.handler.reset();
  f.page = "https://[::1]:8443/";
  EXPECT_TRUE(f.take("zzz:x"));
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.asked[0].heading, "No application opens “zzz:” links");
  EXPECT_EQ(f.asked[0].text,
            "[::1]:8443 wants to open a “zzz:” link, but no application on this computer is set "
            "up for it.");
  // With no handler there is nothing to agree to, so the accept label is empty and the other
  // button only closes.
  EXPECT_EQ(f.asked[0].accept, "");
  EXPECT_EQ(f.asked[0].refuse, "_Close");
}

// A timer that navigates to an unknown scheme every 100 ms.
TEST(SchemeHandOver, QuestionsWithoutAClickComeBackOnlyAfterAWhileAndCanBeStopped) {
  HandOverFixture f;
  f.window.refusal = shell::ActivationRefusal::NoActivation;
  const auto t0 = SchemeHandOver::Clock::now();
  using std::chrono::milliseconds;
  EXPECT_TRUE(f.take("zzz:1", t0));
  ASSERT_EQ(f.asked.size(), 1u);
  // Unprompted, the first already offers to stop them.
  EXPECT_EQ(f.asked[0].check, "_Don’t let this page show more dialogs");
  f.answer(false);
  // Read after the answer, so a full gap added to it is over whether counted from the question or
  // from the reply. The 50 ticks below reach 5 s, inside the 10 s gap.
  const auto answered = SchemeHandOver::Clock::now();
  for (int tick = 1; tick <= 50; ++tick)
    EXPECT_TRUE(f.take("zzz:1", answered + milliseconds(100 * tick)));
  EXPECT_EQ(f.asked.size(), 1u);
  EXPECT_NE(f.lines.find("zzz: address refused: asked without a click or key press less than 10 s "
                         "ago\n"),
            std::string::npos);

  // After the gap it comes back once, and the user stops it.
  EXPECT_TRUE(f.take("zzz:1", answered + SchemeHandOver::UNPROMPTED_GAP));
  ASSERT_EQ(f.asked.size(), 2u);
  // The ticked box stops the page's questions even though the link itself was refused.
  f.answer(false, true);
  f.lines.clear();
  // Ten gaps later the page is still refused, so the stop does not run out as the gap does.
  EXPECT_TRUE(f.take("zzz:1", answered + 10 * SchemeHandOver::UNPROMPTED_GAP));
  EXPECT_EQ(f.asked.size(), 2u);
  EXPECT_EQ(f.lines, "zzz: address refused: the user stopped this page's questions\n");

  // Another page may ask again, and a click's question is never held back by the gap.
  f.page = "http://127.0.0.1:41103/other";
  f.window.refusal.reset();
  EXPECT_TRUE(f.take("zzz:1", answered + 10 * SchemeHandOver::UNPROMPTED_GAP));
  EXPECT_EQ(f.asked.size(), 3u);
}

TEST(SchemeHandOver, AnAddressOverTheLimitOrAFailedOpenerEachGiveOneLine) {
  HandOverFixture f;
  // The scheme and colon add 7 bytes to a part already at the limit, 8007 against 8000. The
  // address is dropped before any activation is consumed.
  EXPECT_TRUE(f.take("mailto:" + std::string(MAX_BROWSER_ADDRESS_LENGTH, 'a')));
  EXPECT_EQ(f.window.activations_consumed, 0);
  EXPECT_EQ(f.lines, "mailto: address dropped: over 8000 bytes\n");

  // Takes the place of the logging opener the fixture set up.
  f.path.add("xdg-open", "exit 3");
  ::testing::internal::CaptureStderr();
  // Calls the hand-over directly, because the fixture's take() would end its capture before the
  // opener's exit is reported, and GoogleTest allows one capture of stderr at a time.
  EXPECT_TRUE(f.hand_over.take("tel:1"));
  // Reported once the opener has exited, from the main loop.
  ASSERT_TRUE(reap_all_children());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "tel: address handed to the desktop\ntel: no handler: return code 3\n");
}

}  // namespace
}  // namespace quillmere::web
