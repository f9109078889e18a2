/*
 * Runs the launcher against small shell scripts named xdg-open, each set up through a StandInPath.
 * A script writes what it was given to the log, or ends in a chosen way, and the test then checks
 * the log or the reported outcome. Most tests go through open_and_wait, which turns the callback
 * into a return value; the one about the limit calls open_in_browser directly, to keep several
 * openers running. The log may only be read once the opener has ended.
 */
#include "web/browser_launcher.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "main_loop.hpp"
#include "process/own_environment.hpp"
#include "stand_in_program.hpp"

namespace quillmere::web {
namespace {

using testing::reap_all_children;
using testing::StandInPath;

using Outcome = std::expected<void, LaunchError>;

// Opens `address` and runs the main loop until the opener's outcome is in.
Outcome open_and_wait(const std::string& address) {
  // The callback writes to this local by reference, so it has to run before the function returns.
  // If it never runs, the optional stays empty and the caller gets the "no outcome" error.
  std::optional<Outcome> outcome;
  auto started = open_in_browser(address, [&](Outcome o) { outcome = std::move(o); });
  if (!started) return started;
  EXPECT_TRUE(reap_all_children());
  return outcome.value_or(std::unexpected(LaunchError{"no outcome"}));
}

TEST(BrowserLauncher, RunsTheOpenerWithTheAddressAsItsOnlyArgument) {
  StandInPath path;
  // The script logs its argument count and then each argument on a line of its own, so an address
  // split in two would show as a count of 2.
  path.add("xdg-open", "printf '%s\\n' \"$#\" \"$@\" > '" + path.log().string() + "'");

  // Shell syntax in the address stays text: no shell ever sees it.
  const std::string address = "https://a.test/?q=$(touch x);b 'c'&d=`e`";
  ASSERT_TRUE(open_and_wait(address).has_value());
  EXPECT_EQ(path.read_log(), "1\n" + address + "\n");
}

TEST(BrowserLauncher, GivesTheOpenerNullStandardStreams) {
  StandInPath path;
  // The links are read through $$, the script's own shell, because inside $(...) readlink's own
  // output is a pipe. They are captured first, and the redirection to the log applies to printf
  // alone.
  path.add("xdg-open",
           "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2 2>&1)\n"
           "printf '%s\\n' \"$streams\" > '" +
               path.log().string() + "'");

  ASSERT_TRUE(open_and_wait("https://a.test/").has_value());
  EXPECT_EQ(path.read_log(), "/dev/null\n/dev/null\n/dev/null\n");
}

TEST(BrowserLauncher, GivesTheOpenerTheUsersEnvironmentWithoutTheProgramsOwnVariables) {
  StandInPath path;
  path.add("xdg-open", "env > '" + path.log().string() + "'");
  // Set before the override, so that there is a user's value for the opener to receive.
  setenv("QUILLMERE_USERS_CHOICE", "kept", 1);
  process::set_own_variable("QUILLMERE_USERS_CHOICE", "overridden");
  process::set_own_variable("QUILLMERE_OWN_CHOICE", "for this process");
  // Shows that the variable exists in this process; without that, its absence from the opener's
  // log would prove nothing.
  ASSERT_STREQ(getenv("QUILLMERE_OWN_CHOICE"), "for this process");

  ASSERT_TRUE(open_and_wait("https://a.test/").has_value());
  const std::string environment = path.read_log();
  // The newlines make this match a whole line, so a longer name with the same ending does not
  // count.
  EXPECT_NE(environment.find("\nQUILLMERE_USERS_CHOICE=kept\n"), std::string::npos) << environment;
  EXPECT_EQ(environment.find("QUILLMERE_OWN_CHOICE"), std::string::npos) << environment;
  EXPECT_NE(environment.find("\nHOME="), std::string::npos) << environment;
}

TEST(BrowserLauncher, UnsetsOnlyTheProgramsOwnVariables) {
  setenv("QUILLMERE_USERS_SETTING", "kept", 1);
  process::set_own_variable("QUILLMERE_USERS_SETTING", "overridden");
  process::set_own_variable("QUILLMERE_START_UP_ONLY", "for a while");
  // Unsetting goes back to what was there before: the first variable regains "kept", the second
  // had no value and disappears.
  process::unset_own_variable("QUILLMERE_USERS_SETTING");
  process::unset_own_variable("QUILLMERE_START_UP_ONLY");
  EXPECT_STREQ(getenv("QUILLMERE_USERS_SETTING"), "kept");
  EXPECT_EQ(getenv("QUILLMERE_START_UP_ONLY"), nullptr);
}

TEST(BrowserLauncher, DescribesEachFailure) {
  struct Case {
    const char* name;
    const char* opener_body;  // nullptr: no opener on PATH at all
    std::string description;
  };
  const Case cases[] = {
      {"non-zero exit", "exit 3", "return code 3"},
      {"killed", "kill -KILL $$", "interrupted by signal"},
      {"missing", nullptr, std::strerror(ENOENT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new StandInPath for each case keeps out the scripts of earlier cases, which the missing
    // opener depends on.
    StandInPath path;
    if (c.opener_body) path.add("xdg-open", c.opener_body);
    // A failure to start and a failure reported through the callback both arrive here as the
    // returned error.
    auto opened = open_and_wait("https://a.test/");
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error().description, c.description);
  }
}

// Each opener waits until the test lets it go, so the test knows which still run.
TEST(BrowserLauncher, ReturnsAtOnceAndBoundsTheOpenersRunningAtOnce) {
  StandInPath path;
  const auto release = path.log().parent_path() / "release";
  path.add("xdg-open", "while [ ! -e '" + release.string() + "' ]; do sleep 0.01; done");

  int ended = 0;
  // However often the callback is copied, all copies count into the same `ended`.
  auto count_end = [&](Outcome outcome) {
    EXPECT_TRUE(outcome.has_value());
    ++ended;
  };
  for (int i = 0; i < MAX_RUNNING_OPENERS; ++i) {
    ASSERT_TRUE(open_in_browser("https://a.test/", count_end).has_value()) << i;
  }
  // The refused call must not run its callback: the final count is MAX_RUNNING_OPENERS, not one
  // more.
  auto refused = open_in_browser("https://a.test/", count_end);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().description,
            std::to_string(MAX_RUNNING_OPENERS) + " openers are still running");
  EXPECT_EQ(ended, 0);

  // The temporary stream creates the empty file that ends every script's loop. It has to come
  // before the reaping, which would otherwise wait for scripts that cannot end.
  std::ofstream{release};
  EXPECT_TRUE(reap_all_children()) << "an opener was left a zombie";
  EXPECT_EQ(ended, MAX_RUNNING_OPENERS);
  // Their places are free again.
  EXPECT_TRUE(open_and_wait("https://a.test/").has_value());
}

}  // namespace
}  // namespace quillmere::web
