#include "web/download_starts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_window_controls.hpp"

namespace quillmere::web {
namespace {

using Clock = DownloadStarts::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::FakeWindowControls;

// A gate over a window whose activation the test grants or refuses, and a
// question the test answers.
struct Gate {
  Gate() { window.refusal = shell::ActivationRefusal::NoActivation; }

  // Starts one download at `at`; its decision, now or later, goes to `decided`.
  void start(Clock::time_point at, bool activated = false) {
    window.refusal =
        activated ? std::nullopt : std::optional(shell::ActivationRefusal::NoActivation);
    ::testing::internal::CaptureStderr();
    const std::size_t index = decided.size();
    decided.push_back(std::nullopt);
    gate->download_starting_at(at, [this, index](bool allowed) { decided[index] = allowed; });
    lines += ::testing::internal::GetCapturedStderr();
  }

  void answer(bool accepted) {
    ASSERT_TRUE(pending);
    auto answering = std::exchange(pending, {});
    answering(platform::PageAnswer{.accepted = accepted, .checked = false});
  }

  FakeWindowControls window;
  shell::ContextMenuChoice menu_choice;
  // Before the gate: pending downloads are decided as it goes away.
  std::vector<std::optional<bool>> decided;
  std::vector<platform::PageQuestion> asked;
  std::move_only_function<void(platform::PageAnswer)> pending;
  std::unique_ptr<DownloadStarts> gate = std::make_unique<DownloadStarts>(
      window, menu_choice, [this](platform::PageQuestion question, auto answer) {
        asked.push_back(std::move(question));
        pending = std::move(answer);
      });
  std::string lines;
};

TEST(DownloadStarts, WithoutAClickNothingIsSavedAndNothingAsked) {
  Gate g;
  const auto t0 = Clock::now();
  for (int i = 0; i < 3; ++i) g.start(t0 + seconds(i));
  EXPECT_EQ(g.decided, (std::vector<std::optional<bool>>{false, false, false}));
  EXPECT_TRUE(g.asked.empty());
  std::string expected;
  for (int i = 0; i < 3; ++i) {
    expected += "download refused: no click or key press on the page before it\n";
  }
  EXPECT_EQ(g.lines, expected);
}

TEST(DownloadStarts, OneClickSavesOneAndTheRestOfItsDownloadsAreAskedAboutOnce) {
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    Gate g;
    const auto t0 = Clock::now();
    g.start(t0, true);
    g.start(t0 + milliseconds(50));
    g.start(t0 + milliseconds(100));
    ASSERT_EQ(g.asked.size(), 1u);
    EXPECT_EQ(g.asked[0].heading, "This site wants to download several files");
    EXPECT_EQ(g.asked[0].accept, "_Allow for this visit");
    EXPECT_EQ(g.asked[0].refuse, "_Block");
    EXPECT_EQ(g.decided, (std::vector<std::optional<bool>>{true, std::nullopt, std::nullopt}));
    g.answer(allowed);
    EXPECT_EQ(g.decided, (std::vector<std::optional<bool>>{true, allowed, allowed}));

    // The answer holds for the visit: the next click's first download is its own, the rest
    // follow the answer without a question.
    const auto t1 = Clock::now() + seconds(1);
    g.start(t1, true);
    g.start(t1 + milliseconds(50));
    EXPECT_EQ(g.decided.back(), allowed);
    EXPECT_EQ(g.decided[3], true);
    EXPECT_EQ(g.asked.size(), 1u);

    // Another page is asked again.
    g.gate->page_changed();
    const auto t2 = t1 + seconds(1);
    g.start(t2, true);
    g.start(t2 + milliseconds(50));
    EXPECT_EQ(g.asked.size(), 2u);
    EXPECT_EQ(g.decided.back(), std::nullopt);
  }
}

TEST(DownloadStarts, ADownloadLongAfterTheClickNeedsAClickOfItsOwn) {
  Gate g;
  const auto t0 = Clock::now();
  g.start(t0, true);
  g.start(t0 + shell::UserActivation::LIFETIME + milliseconds(1));
  EXPECT_EQ(g.decided, (std::vector<std::optional<bool>>{true, false}));
  EXPECT_TRUE(g.asked.empty());
}

TEST(DownloadStarts, FewAreHeldWhileTheUserReadsAndThoseGoUnsavedWithTheGate) {
  Gate g;
  const auto t0 = Clock::now();
  g.start(t0, true);
  for (std::size_t i = 0; i <= DownloadStarts::MAX_HELD; ++i) g.start(t0 + milliseconds(1));
  EXPECT_EQ(g.decided.back(), false);
  EXPECT_NE(g.lines.find("download refused: more than 20 wait for the user\n"), std::string::npos);
  EXPECT_EQ(g.asked.size(), 1u);
  g.gate.reset();
  EXPECT_EQ(std::ranges::count(g.decided, std::optional(false)),
            static_cast<long>(DownloadStarts::MAX_HELD) + 1);
  // An answer after its gate is gone decides nothing.
  g.answer(true);
  EXPECT_EQ(std::ranges::count(g.decided, std::optional(true)), 1);
}

// The user right-clicks an image, reads the menu a while and chooses to save
// it: the engine's download is the user's own, and leaves the page's click
// for the page.
TEST(DownloadStarts, TheContextMenusDownloadNeedsNoClickOnThePage) {
  struct Case {
    const char* name;
    Clock::duration after_choice;
    bool saved;
  };
  const Case cases[] = {
      {"a moment after", milliseconds(3), true},
      {"at an activation's end", shell::UserActivation::LIFETIME, true},
      {"later", shell::UserActivation::LIFETIME + milliseconds(1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gate g;
    const auto chosen = Clock::now();
    g.menu_choice.chosen(chosen);
    g.start(chosen + c.after_choice);
    EXPECT_EQ(g.decided, (std::vector<std::optional<bool>>{c.saved}));
    EXPECT_EQ(g.window.activations_consumed, c.saved ? 0 : 1);
  }
}

// The choice allows its one download, which is not the page's: the page's
// timer that tries again and again after it gets nothing and asks nothing,
// and a choice on a page gone allows nothing on the next.
TEST(DownloadStarts, TheContextMenusChoiceAllowsOneDownloadOnItsOwnPage) {
  Gate g;
  const auto t0 = Clock::now();
  g.menu_choice.chosen(t0);
  g.start(t0 + milliseconds(2));
  for (int i = 1; i <= 3; ++i) g.start(t0 + seconds(i) * 2);
  EXPECT_EQ(g.decided, (std::vector<std::optional<bool>>{true, false, false, false}));
  EXPECT_TRUE(g.asked.empty());

  g.menu_choice.chosen(t0 + seconds(10));
  g.gate->page_changed();
  g.start(t0 + seconds(10) + milliseconds(2));
  EXPECT_EQ(g.decided.back(), false);
}

}  // namespace
}  // namespace quillmere::web
