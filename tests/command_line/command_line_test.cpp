// The options the program answers before it starts.
#include "command_line/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::command_line {
namespace {

// The name and the program differ on purpose: the version line is built from the name, the usage
// and error texts from the program, so mixing them up fails a comparison.
const Product PAPER_LANE{.name = "Paper Lane", .version = "2.1.0-rc.1", .program = "paper-lane"};
constexpr std::string_view HELP_START = "Usage: paper-lane [OPTION]\n";
const std::string VERSION = "Paper Lane 2.1.0-rc.1\n";
std::string unknown(std::string_view option) {
  return "paper-lane: unrecognized option '" + std::string(option) +
         "'\nTry 'paper-lane --help' for more information.\n";
}

// The arguments come without the program's own name in front; {"--version"} alone gives the
// version.
std::optional<Answer> answer_to(std::vector<std::string_view> arguments) {
  return answer(arguments, PAPER_LANE);
}

// No answer means that the program goes on to start. A lone "-" and an empty argument are no
// options, and neither is anything after "--", so {"--", "--version"} prints no version.
TEST(CommandLine, StartsAsWithoutOptionsWhenThereAreNone) {
  for (const auto& arguments : std::vector<std::vector<std::string_view>>{
           {}, {"notes.txt"}, {"-"}, {""}, {"--", "--version"}, {"a", "--", "--bogus"}}) {
    EXPECT_FALSE(answer_to(arguments)) << testing::PrintToString(arguments);
  }
}

// The first option decides alone. In {"notes.txt", "--version", "--bogus"} the plain argument is
// passed over and --bogus is not reported; in {"-x", "--help"} the error wins over the help.
TEST(CommandLine, AnswersTheFirstOption) {
  const struct {
    std::vector<std::string_view> arguments;
    Stream stream;
    std::string text;
    int exit_status;
  } cases[] = {
      {{"--version"}, Stream::StandardOutput, VERSION, 0},
      {{"notes.txt", "--version", "--bogus"}, Stream::StandardOutput, VERSION, 0},
      {{"--bogus"}, Stream::StandardError, unknown("--bogus"), USAGE_ERROR},
      {{"-x", "--help"}, Stream::StandardError, unknown("-x"), USAGE_ERROR},
      // No abbreviations and no values: a typo is reported, not guessed at.
      {{"--vers"}, Stream::StandardError, unknown("--vers"), USAGE_ERROR},
      {{"--version=1"}, Stream::StandardError, unknown("--version=1"), USAGE_ERROR},
      {{"-h"}, Stream::StandardError, unknown("-h"), USAGE_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const auto got = answer_to(c.arguments);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->stream, c.stream);
    EXPECT_EQ(got->text, c.text);
    EXPECT_EQ(got->exit_status, c.exit_status);
  }
}

// The expectations come from the OPTIONS table itself, so an option added there is checked without
// a change here.
TEST(CommandLine, HelpListsEveryOption) {
  const auto got = answer_to({"--help", "--bogus"});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->stream, Stream::StandardOutput);
  EXPECT_EQ(got->exit_status, 0);
  EXPECT_TRUE(got->text.starts_with(HELP_START)) << got->text;
  for (const Option& option : OPTIONS) {
    // The two spaces on each side make the name match as a whole column, not as part of a longer
    // option's name.
    EXPECT_NE(got->text.find("  " + std::string(option.name) + "  "), std::string::npos)
        << option.name << " in\n"
        << got->text;
    EXPECT_NE(got->text.find(std::string(option.description) + "\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace quillmere::command_line
