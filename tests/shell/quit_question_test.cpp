#include "shell/quit_question.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::shell {
namespace {

using namespace std::chrono_literals;

// Each row: the ways out and the page's outcomes, in order ('q' a way out a
// while after the step before, 'r' one at once, as a held key repeats; 'L'
// the page lets go, 'S' the user stays), and what each step gave.
TEST(QuitQuestion, AsksThePageOnceAndNeverKeepsTheUserIn) {
  const struct {
    const char* name;
    std::string steps;
    std::vector<QuitStep> expected;
    int asked;
  } cases[] = {
      {"nothing to ask quits once the page lets go", "qL", {QuitStep::Wait, QuitStep::Quit}, 1},
      {"a second way out at the question quits", "qq", {QuitStep::Wait, QuitStep::Quit}, 1},
      {"a key's repeats and a double click are the same way out",
       "qrrrL",
       {QuitStep::Wait, QuitStep::Wait, QuitStep::Wait, QuitStep::Wait, QuitStep::Quit},
       1},
      {"staying keeps the program, and the next way out asks again",
       "qSqL",
       {QuitStep::Wait, QuitStep::Wait, QuitStep::Wait, QuitStep::Quit},
       2},
      {"an outcome nobody waits for changes nothing",
       "LSqS",
       {QuitStep::Wait, QuitStep::Wait, QuitStep::Wait, QuitStep::Wait},
       1},
      {"a late second outcome after staying changes nothing",
       "qSLq",
       {QuitStep::Wait, QuitStep::Wait, QuitStep::Wait, QuitStep::Wait},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    QuitQuestion::Clock::time_point now{};
    QuitQuestion quit([&] { ++asked; }, [&] { return now; });
    std::vector<QuitStep> steps;
    for (char step : c.steps) {
      now += step == 'r' ? 40ms : QuitQuestion::SAME_WAY_OUT;
      steps.push_back(step == 'q' || step == 'r' ? quit.requested() : quit.answered(step == 'L'));
    }
    EXPECT_EQ(steps, c.expected);
    EXPECT_EQ(asked, c.asked);
  }
}

}  // namespace
}  // namespace quillmere::shell
