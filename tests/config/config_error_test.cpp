/*
 * Checks the debug text of a configuration error: the message in quotes, then its line and column,
 * all in one line.
 */
#include "config/config_error.hpp"

#include <gtest/gtest.h>

namespace quillmere::config {
namespace {

TEST(ConfigErrorDebugText, QuotesTheMessageAndEscapesQuoteAndBackslash) {
  const struct {
    ConfigError error;
    const char* text;
  } cases[] = {
      {{"missing key", 3, 14}, R"(Error("missing key", line: 3, column: 14))"},
      {{R"(unknown key `a"b`)", 1, 2}, R"(Error("unknown key `a\"b`", line: 1, column: 2))"},
      {{R"(path C:\dir\)", 10, 1}, R"(Error("path C:\\dir\\", line: 10, column: 1))"},
      {{"", 1, 1}, R"(Error("", line: 1, column: 1))"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.debug_text(), c.text);
}

}  // namespace
}  // namespace quillmere::config
