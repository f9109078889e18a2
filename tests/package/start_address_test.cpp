/*
 * Puts a new address into the JSON text of a configuration and checks the edited text, or the
 * error message when the edit is refused. Successful results are compared as whole strings, so a
 * changed space or reordered key outside the edited value fails. Refusals cover bad addresses and
 * documents without a usable window entry.
 */
#include "package/start_address.hpp"

#include <gtest/gtest.h>

#include <string>

#include "config/parse_config.hpp"

namespace quillmere::package {
namespace {

TEST(StartAddress, ReplacesOnlyTheFirstWindowsUrl) {
  const std::string document =
      R"({"app": {"windows": [{"width": 10, "url": "https://old.example/#/a"},)"
      R"( {"url": "https://second.example/"}]}, "x": "https://old.example/#/a"})";
  const auto edited = with_start_address(document, "HTTPS://New.Example:443/notes#/b");
  ASSERT_TRUE(edited) << edited.error().message;
  // Scheme and host come back in lower case and the default port 443 is dropped, while path and
  // fragment stay. Replacing every match of the old text would fail here, because "x" holds the
  // same URL.
  EXPECT_EQ(*edited, R"({"app": {"windows": [{"width": 10, "url": "https://new.example/notes#/b"},)"
                     R"( {"url": "https://second.example/"}]}, "x": "https://old.example/#/a"})");
}

TEST(StartAddress, GivesAnEntryWithoutUrlOne) {
  // The new member goes in front, followed by a comma only if the entry already had members. An
  // address without a path gains a slash.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"app": {"windows": [{}]}})", R"({"app": {"windows": [{"url": "https://a.example/"}]}})"},
      {R"({"app": {"windows": [{"width": 1}]}})",
       R"({"app": {"windows": [{"url": "https://a.example/", "width": 1}]}})"},
  };
  for (const auto& [document, expected] : cases) {
    const auto edited = with_start_address(document, "https://a.example");
    ASSERT_TRUE(edited) << edited.error().message;
    EXPECT_EQ(*edited, expected);
    EXPECT_TRUE(config::parse_config(*edited));
  }
}

TEST(StartAddress, SkipsEscapedQuotesInTheOldValue) {
  // The backslash before the inner quote keeps the value open; the last two backslashes are one
  // escaped backslash, so the quote after them does close it.
  const auto edited =
      with_start_address(R"({"app": {"windows": [{"url": "a\"b\\"}]}})", "https://a.example/");
  ASSERT_TRUE(edited) << edited.error().message;
  EXPECT_EQ(*edited, R"({"app": {"windows": [{"url": "https://a.example/"}]}})");
}

TEST(StartAddress, RefusesWithTheStartUpErrorText) {
  const std::string document = R"({"app": {"windows": [{"url": "https://a.example/"}]}})";
  // An empty address counts as relative, just like index.html, and 99999 is above the highest
  // port, 65535.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"index.html", "Error: UrlError(RelativeUrlWithoutBase)"},
      {"", "Error: UrlError(RelativeUrlWithoutBase)"},
      {"https://", "Error: UrlError(EmptyHost)"},
      {"http://a.example:99999/", "Error: UrlError(InvalidPort)"},
  };
  for (const auto& [address, message] : cases) {
    const auto edited = with_start_address(document, address);
    ASSERT_FALSE(edited) << address;
    EXPECT_EQ(edited.error().message, message);
  }
}

TEST(StartAddress, NeedsAWindowEntry) {
  // A url that is not a string is refused, not overwritten.
  for (const std::string_view document : {R"({"app": {"windows": []}})", R"({"app": {}})", "{}",
                                          R"({"app": {"windows": [{"url": 1}]}})", "not json"}) {
    EXPECT_FALSE(with_start_address(document, "https://a.example/")) << document;
  }
}

}  // namespace
}  // namespace quillmere::package
