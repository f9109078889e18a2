/*
 * Drives ViewRecovery against a fake view and a hand-set clock, to pin down what happens after a
 * failed load, an ended web process or trouble with the stored data. Each test calls the recovery
 * as its owner would, then compares the loads, pages and questions the fake recorded, and often
 * the text captured from standard error. Retry and the network's return work on what an earlier
 * load_failed() left behind, so the order of calls within a test matters. Time stands still unless
 * a test adds to `now`, which lets the reload budget run out and refill without waiting.
 */
#include "web/view_recovery.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::web {
namespace {

using namespace std::chrono_literals;
using platform::LoadFailure;
using platform::LoadFailureKind;
using platform::ProcessEnd;

// Records what the recovery asks of the view; a page shown stays shown until
// the next load.
class FakeView final : public RecoverableView {
 public:
  std::string address() const override { return current; }
  // A load replaces a page shown by show_page(), so own_page drops to false here. Tests also call
  // this directly to play the user going elsewhere.
  void load(const std::string& address) override {
    loads.push_back(address);
    current = address;
    own_page = false;
  }
  // The address given becomes the current one, though nothing was loaded from it: while our page
  // is up, address() names the page it stands for.
  void show_page(const std::string& address, const std::string& html) override {
    pages.push_back({address, html});
    current = address;
    own_page = true;
  }
  bool shows_own_page() const override { return own_page; }
  // Keeps the callback instead of calling it, so that a test chooses when and how the user
  // answers. A second question replaces the callback of the first.
  void ask(platform::PageQuestion question,
           std::move_only_function<void(platform::PageAnswer answer)> answer) override {
    questions.push_back(std::move(question));
    answer_question = std::move(answer);
  }
  // Counts the attempt before giving the result, so resends also rises when can_resend is false.
  bool resend_failed_form() override {
    ++resends;
    return can_resend;
  }

  struct Page {
    std::string address;
    std::string html;
  };
  std::string current = "https://notes.example/#/today";
  bool own_page = false;
  std::vector<std::string> loads;
  std::vector<Page> pages;
  std::vector<platform::PageQuestion> questions;
  // Empty until ask() has been called, and calling an empty move_only_function is undefined
  // behaviour: a test must first know that a question was asked.
  std::move_only_function<void(platform::PageAnswer answer)> answer_question;
  int resends = 0;
  bool can_resend = true;
};

// What the recovery says goes to standard error, captured from the start of
// each test; logged() gives what was said since the last look.
class ViewRecoveryTest : public ::testing::Test {
 protected:
  // GoogleTest allows one capture of standard error at a time, so the destructor has to end this
  // one before the next test's constructor starts another.
  ViewRecoveryTest() { ::testing::internal::CaptureStderr(); }
  ~ViewRecoveryTest() override { ::testing::internal::GetCapturedStderr(); }

  // Reading the captured text also ends the capture, hence the new one started at once. Without it
  // later output would escape, and the next read would have no capture to end.
  std::string logged() {
    std::string lines = ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    return lines;
  }

  // Stands before `recovery`, as `view` does, because members are built in the order declared and
  // the recovery is given the view and a clock that reads this value.
  ReloadBudget::Clock::time_point now{};
  FakeView view;
  // The clock reads `now` at each call, so a test's `now += 10s` counts from the recovery's next
  // look at the time.
  ViewRecovery recovery{view, "Quillmere", [this] { return now; }};
};

TEST_F(ViewRecoveryTest, AFailedLoadShowsOurPageSilentlyAndRetriesWhenTheNetworkReturns) {
  // The angle brackets show where the address is escaped: the view gets it raw as the page's
  // address, while the HTML must carry &lt;x&gt;, or the address could add markup to the page.
  recovery.load_failed("http://127.0.0.1:9/<x>", {LoadFailureKind::ConnectionRefused, "refused"});
  ASSERT_EQ(view.pages.size(), 1u);
  EXPECT_EQ(view.pages[0].address, "http://127.0.0.1:9/<x>");
  const std::string& html = view.pages[0].html;
  EXPECT_NE(html.find("Quillmere"), std::string::npos);
  EXPECT_NE(html.find("http://127.0.0.1:9/&lt;x&gt;"), std::string::npos);
  EXPECT_NE(html.find("refused the connection"), std::string::npos);
  EXPECT_NE(html.find(">Retry</button>"), std::string::npos);
  EXPECT_EQ(logged(), "");

  // The first return of the network loads the failed address, and that load takes our page down.
  // The second finds nothing left to retry, so the count stays at 1.
  recovery.network_available();
  EXPECT_EQ(view.loads, std::vector<std::string>{"http://127.0.0.1:9/<x>"});
  // Once the page loads, a network change leaves it alone.
  recovery.network_available();
  EXPECT_EQ(view.loads.size(), 1u);
}

TEST_F(ViewRecoveryTest, TheNetworkReturningLeavesOtherPagesAlone) {
  // Nothing has failed yet, so this call must not load anything. The single load expected at the
  // end is the user's own.
  recovery.network_available();
  recovery.load_failed("http://a.test/", {LoadFailureKind::HostNotFound, ""});
  view.load("http://b.test/");  // the user went elsewhere
  recovery.network_available();
  EXPECT_EQ(view.loads, std::vector<std::string>{"http://b.test/"});
}

TEST_F(ViewRecoveryTest, AnEndedProcessReloadsThreeTimesAMinuteThenShowsOurPage) {
  // The process ends at 0, 10 and 20 seconds, and each time the page is reloaded. The fourth end,
  // at 30 seconds, still has all three reloads within the last minute and gets our page instead.
  for (int i = 0; i < 3; ++i) {
    recovery.web_process_ended(view.current, ProcessEnd::Crashed);
    now += 10s;
  }
  EXPECT_EQ(view.loads.size(), 3u);
  EXPECT_TRUE(view.pages.empty());
  // Another kind of end than before, to show that the page and the log give the reason of the
  // latest one.
  recovery.web_process_ended(view.current, ProcessEnd::ExceededMemoryLimit);
  EXPECT_EQ(view.loads.size(), 3u);
  ASSERT_EQ(view.pages.size(), 1u);
  EXPECT_EQ(view.pages[0].address, "https://notes.example/#/today");
  EXPECT_NE(view.pages[0].html.find(">Reload</button>"), std::string::npos);
  EXPECT_NE(view.pages[0].html.find("more memory than it is allowed"), std::string::npos);
  EXPECT_EQ(logged(),
            "The page's web process ended unexpectedly (it crashed); reloading "
            "https://notes.example/#/today\n"
            "The page's web process ended unexpectedly (it crashed); reloading "
            "https://notes.example/#/today\n"
            "The page's web process ended unexpectedly (it crashed); reloading "
            "https://notes.example/#/today\n"
            "The page's web process ended unexpectedly (it used more memory than it is allowed) "
            "again; not reloading it by itself\n");
  // Our page after a crash is no failed load: the network does not reload it.
  recovery.network_available();
  EXPECT_EQ(view.loads.size(), 3u);

  // A minute after the first reload the budget has room again.
  now += 31s;
  // The clock now stands at 30 + 31 = 61 seconds. The reload made at 0 has left the minute and
  // those at 10 and 20 still count, which leaves room for one.
  recovery.web_process_ended(view.current, ProcessEnd::Crashed);
  EXPECT_EQ(view.loads.size(), 4u);
}

TEST_F(ViewRecoveryTest, AnUnusableDataFolderIsSaidOnTheLogAndInTheView) {
  // Little space is reported along with the unusable folder, yet the log and the page count expect
  // the folder's problem alone: it takes precedence, since nothing will be written there anyway.
  recovery.report_website_data(
      {.data_folder = "/srv/notes/quillmere",
       .unusable = storage::FolderProblem{"/srv/notes/quillmere",
                                          text::Message("It is a file, not a folder.")},
       .low_space = storage::LowSpace{"/srv/notes/quillmere", 12}},
      "https://notes.example/#/today");
  EXPECT_EQ(logged(),
            "Website data cannot be kept in /srv/notes/quillmere: It is a file, not a "
            "folder. Nothing the pages store is saved in this run.\n");
  ASSERT_EQ(view.pages.size(), 1u);
  EXPECT_EQ(view.pages[0].address, "https://notes.example/#/today");
  EXPECT_NE(view.pages[0].html.find("/srv/notes/quillmere"), std::string::npos);
  EXPECT_NE(view.pages[0].html.find(">Continue</button>"), std::string::npos);
}

TEST_F(ViewRecoveryTest, DamagedStoresAndLittleSpaceAreEachLoggedAndShownOnOnePage) {
  const storage::DamagedStore cookies{{storage::StoreKind::Cookies, "/d/cookies.sqlite", ""},
                                      "file is not a database",
                                      "/d/cookies.sqlite.damaged-20261221T120000Z"};
  // Two findings give two log lines, the damage first, but one page that holds both texts. A
  // second show_page() would replace the first. The 2'500'000 bytes are written as 2.5 MB.
  recovery.report_website_data(
      {.data_folder = "/d", .damaged = {cookies}, .low_space = storage::LowSpace{"/d", 2'500'000}},
      "https://notes.example/#/today");
  EXPECT_EQ(logged(),
            "Damaged website data was found in /d: cookies (file is not a database; moved to "
            "/d/cookies.sqlite.damaged-20261221T120000Z). Fresh stores start in their place.\n"
            "Little space is left for website data in /d: 2.5 MB free. What pages store may not "
            "be saved until space is freed.\n");
  ASSERT_EQ(view.pages.size(), 1u);
  const std::string& html = view.pages[0].html;
  EXPECT_NE(html.find("Damaged website data was set aside"), std::string::npos);
  EXPECT_NE(html.find("Only 2.5 MB is free"), std::string::npos);
  EXPECT_NE(html.find(">Continue</button>"), std::string::npos);
}

TEST_F(ViewRecoveryTest, LittleSpaceAloneHasAPageOfItsOwn) {
  // Zero free bytes is still a finding to report, not the same as having no low_space value.
  recovery.report_website_data({.data_folder = "/d", .low_space = storage::LowSpace{"/d", 0}},
                               "https://notes.example/#/today");
  ASSERT_EQ(view.pages.size(), 1u);
  EXPECT_NE(view.pages[0].html.find("The disk is almost full"), std::string::npos);
  EXPECT_NE(view.pages[0].html.find("Only 0 bytes is free"), std::string::npos);
}

TEST_F(ViewRecoveryTest, StoresThatCannotBeInspectedAreSaidUncheckedOnTheLogOnly) {
  recovery.report_website_data({.data_folder = "/d", .stores_inspected = false},
                               "https://notes.example/#/today");
  EXPECT_EQ(logged(),
            "Website data in /d was not checked for damage: this web engine's stores cannot be "
            "inspected.\n");
  // Stores that could not be inspected leave the user's page alone, neither covered nor reloaded.
  EXPECT_TRUE(view.pages.empty());
  EXPECT_TRUE(view.loads.empty());

  // What could be checked is still told.
  recovery.report_website_data(
      {.data_folder = "/d", .low_space = storage::LowSpace{"/d", 0}, .stores_inspected = false},
      "https://notes.example/#/today");
  ASSERT_EQ(view.pages.size(), 1u);
  EXPECT_NE(view.pages[0].html.find("The disk is almost full"), std::string::npos);
}

TEST_F(ViewRecoveryTest, HealthyWebsiteDataSaysNothing) {
  // Every other member keeps its default, which must read as nothing wrong.
  recovery.report_website_data({.data_folder = "/d"}, "https://notes.example/#/today");
  EXPECT_EQ(logged(), "");
  EXPECT_TRUE(view.pages.empty());
  EXPECT_TRUE(view.loads.empty());
}

TEST(PlainReason, NamesTheKindsTheEngineTellsAndQuotesTheRest) {
  // For a known kind the engine's own words, here "x", are left out. For Other they are all there
  // is to say, so they are quoted in brackets.
  EXPECT_EQ(plain_reason({LoadFailureKind::TimedOut, "x"}), "The server took too long to answer.");
  EXPECT_EQ(plain_reason({LoadFailureKind::Other, "TLS handshake failed"}),
            "The page could not be loaded (TLS handshake failed).");
}

TEST_F(ViewRecoveryTest, RetryLoadsTheFailedAddressAgain) {
  recovery.load_failed("http://127.0.0.1:9/a", {LoadFailureKind::ConnectionRefused, "refused"});
  // This failure is not marked as a form's, so Retry loads at once and asks nothing.
  recovery.retry_requested("http://127.0.0.1:9/a");
  EXPECT_EQ(view.loads, std::vector<std::string>{"http://127.0.0.1:9/a"});
  EXPECT_TRUE(view.questions.empty());
}

TEST_F(ViewRecoveryTest, AFailedFormIsSentAgainOnlyWhenTheUserAgrees) {
  const std::string save = "http://wiki.example:8080/doku.php";
  // The third member marks the failed load as a sent form. Repeating one could carry out its
  // action twice, so the recovery treats it differently from here on.
  recovery.load_failed(save, {LoadFailureKind::ConnectionRefused, "refused", true});
  ASSERT_EQ(view.pages.size(), 1u);
  EXPECT_NE(view.pages[0].html.find("Retry sends it again."), std::string::npos);
  // Neither the network's return nor Retry sends it by itself.
  recovery.network_available();
  recovery.retry_requested(save);
  EXPECT_TRUE(view.loads.empty());
  // Also guards the use of answer_question below, which is set once a question has been asked.
  ASSERT_EQ(view.questions.size(), 1u);
  EXPECT_EQ(view.questions[0].heading, "Send the form again?");
  EXPECT_NE(view.questions[0].text.find("wiki.example:8080"), std::string::npos);
  EXPECT_EQ(view.questions[0].accept, "_Send Again");
  EXPECT_EQ(view.questions[0].refuse, "_Cancel");
  // Refusing sends nothing but does not forget the failed form either: the next retry asks again.
  view.answer_question({.accepted = false});
  EXPECT_EQ(view.resends, 0);

  // Agreeing goes through resend_failed_form() and not load(), which takes just an address and
  // would lose what the form held. That is why loads stays empty.
  recovery.retry_requested(save);
  view.answer_question({.accepted = true});
  EXPECT_EQ(view.resends, 1);
  EXPECT_TRUE(view.loads.empty());
  EXPECT_EQ(logged(), "");

  // With the page that sent it gone, the user is told why nothing happened.
  view.can_resend = false;
  // The fake's resend leaves our page up, so Retry can be pressed once more. This time the view
  // returns false, and the recovery turns that into the log line.
  recovery.retry_requested(save);
  view.answer_question({.accepted = true});
  EXPECT_EQ(logged(), "The form could not be sent again: the page that sent it is gone.\n");
}

}  // namespace
}  // namespace quillmere::web
