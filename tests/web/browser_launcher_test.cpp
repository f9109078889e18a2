#include "web/browser_launcher.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "stand_in_program.hpp"

namespace quillmere::web {
namespace {

using testing::StandInPath;

TEST(BrowserLauncher, RunsTheOpenerWithTheAddressAsItsOnlyArgument) {
  StandInPath path;
  path.add("xdg-open", "printf '%s\\n' \"$#\" \"$@\" > '" + path.log().string() + "'");

  // Shell syntax in the address stays text: no shell ever sees it.
  const std::string address = "https://a.test/?q=$(touch x);b 'c'&d=`e`";
  ASSERT_TRUE(open_in_browser(address).has_value());
  EXPECT_EQ(path.read_log(), "1\n" + address + "\n");
}

TEST(BrowserLauncher, GivesTheOpenerNullStandardStreams) {
  StandInPath path;
  path.add("xdg-open",
           "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2 2>&1)\n"
           "printf '%s\\n' \"$streams\" > '" +
               path.log().string() + "'");

  ASSERT_TRUE(open_in_browser("https://a.test/").has_value());
  EXPECT_EQ(path.read_log(), "/dev/null\n/dev/null\n/dev/null\n");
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
    StandInPath path;
    if (c.opener_body) path.add("xdg-open", c.opener_body);
    auto opened = open_in_browser("https://a.test/");
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error().description, c.description);
  }
}

}  // namespace
}  // namespace quillmere::web
