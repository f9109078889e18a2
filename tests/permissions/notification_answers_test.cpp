#include "permissions/notification_answers.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "scratch_folder_test.hpp"

namespace quillmere::permissions {
namespace {

// 2026-12-21 12:00:00 UTC.
constexpr std::chrono::system_clock::time_point NOW{std::chrono::seconds(1797854400)};

using NotificationAnswersTest = testing_support::ScratchFolderTest;

TEST_F(NotificationAnswersTest, AllowAndDenyAreKeptForTheNextRunAndNothingElseIs) {
  {
    NotificationAnswers answers;
    answers.keep_in(folder_, NOW);
    answers.answered(std::string("https://a.example"), QuestionAnswer::Allowed);
    answers.answered(std::string("https://b.example"), QuestionAnswer::Denied);
    // Escape, or the dialog gone: the page may ask again.
    answers.answered(std::string("https://c.example"), QuestionAnswer::Unanswered);
    // A page without an origin has nothing to be kept under.
    answers.answered(std::nullopt, QuestionAnswer::Allowed);
    EXPECT_EQ(answers.decision("https://a.example"), SiteDecision::Allow);
  }
  NotificationAnswers next_run;
  next_run.keep_in(folder_, NOW);
  EXPECT_EQ(next_run.decisions(), (SiteDecisions{{"https://a.example", SiteDecision::Allow},
                                                 {"https://b.example", SiteDecision::Deny}}));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / NOTIFICATION_PERMISSIONS_FILE));
}

TEST_F(NotificationAnswersTest, InMemoryTheAnswersStartEmptyAndWriteNothing) {
  std::ofstream(folder_ / NOTIFICATION_PERMISSIONS_FILE) << "allow https://a.example\n";
  NotificationAnswers answers;
  answers.keep_in(folder_, NOW);
  ASSERT_EQ(answers.decision("https://a.example"), SiteDecision::Allow);
  // The engine's next folder check kept its data in memory.
  answers.keep_in(std::nullopt, NOW);
  EXPECT_TRUE(answers.decisions().empty());
  answers.answered(std::string("https://b.example"), QuestionAnswer::Denied);
  EXPECT_EQ(answers.decision("https://b.example"), SiteDecision::Deny);
  NotificationAnswers kept;
  kept.keep_in(folder_, NOW);
  EXPECT_EQ(kept.decisions(), (SiteDecisions{{"https://a.example", SiteDecision::Allow}}));
}

TEST_F(NotificationAnswersTest, WhatWentWrongIsOneLineOnStandardError) {
  std::ofstream(folder_ / NOTIFICATION_PERMISSIONS_FILE) << "maybe https://a.example\n";
  NotificationAnswers answers;
  testing::internal::CaptureStderr();
  answers.keep_in(folder_, NOW);
  const std::string read_problem = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(read_problem.starts_with("notification permissions: ")) << read_problem;
  EXPECT_NE(read_problem.find("line 1"), std::string::npos) << read_problem;

  answers.keep_in(folder_ / "missing-folder", NOW);
  testing::internal::CaptureStderr();
  answers.answered(std::string("https://a.example"), QuestionAnswer::Allowed);
  const std::string write_problem = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(write_problem.ends_with("; the answer holds until the program ends\n"))
      << write_problem;
  EXPECT_EQ(answers.decision("https://a.example"), SiteDecision::Allow);
}

}  // namespace
}  // namespace quillmere::permissions
