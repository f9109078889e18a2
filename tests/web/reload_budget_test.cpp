/*
 * Drives ReloadBudget with made-up time points, so no test sleeps. A budget allows a set number of
 * spends within a sliding window, and each allowed spend expires on its own.
 */
#include "web/reload_budget.hpp"

#include <gtest/gtest.h>

namespace quillmere::web {
namespace {

using namespace std::chrono_literals;
using Clock = ReloadBudget::Clock;

TEST(ReloadBudget, AllowsAFewWithinTheWindowThenRefuses) {
  ReloadBudget budget(3, 60s);
  const Clock::time_point start{};
  EXPECT_TRUE(budget.spend(start));
  EXPECT_TRUE(budget.spend(start + 1s));
  EXPECT_TRUE(budget.spend(start + 2s));
  EXPECT_FALSE(budget.spend(start + 3s));
  EXPECT_FALSE(budget.spend(start + 59s));
}

TEST(ReloadBudget, AReloadCountsForExactlyOneWindow) {
  ReloadBudget budget(3, 60s);
  const Clock::time_point start{};
  ASSERT_TRUE(budget.spend(start));
  ASSERT_TRUE(budget.spend(start + 30s));
  ASSERT_TRUE(budget.spend(start + 40s));
  EXPECT_FALSE(budget.spend(start + 60s - 1ns));
  // The first one has left the window; the other two still count.
  EXPECT_TRUE(budget.spend(start + 60s));
  // At 61 s the reloads at 30, 40 and 60 s still count; at 90 s the one at 30 s has expired.
  EXPECT_FALSE(budget.spend(start + 61s));
  EXPECT_TRUE(budget.spend(start + 90s));
}

TEST(ReloadBudget, ARefusalSpendsNothing) {
  ReloadBudget budget(1, 10s);
  const Clock::time_point start{};
  ASSERT_TRUE(budget.spend(start));
  // If refusals counted, the one at 9 s would still block the spend at 10 s.
  for (int i = 1; i < 10; ++i) EXPECT_FALSE(budget.spend(start + std::chrono::seconds(i)));
  EXPECT_TRUE(budget.spend(start + 10s));
}

}  // namespace
}  // namespace quillmere::web
