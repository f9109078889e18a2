// Every case of the web-platform-tests URL data in tests/data/url.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "wpt_data.hpp"

namespace quillmere::url {
namespace {

std::string describe(std::string_view input, const std::optional<std::string>& base) {
  return ::testing::PrintToString(std::string(input)) +
         (base ? " against " + ::testing::PrintToString(*base) : std::string(" (no base)"));
}

TEST(UrlTestData, EveryCaseParsesAsExpected) {
  const auto cases = wpt::load_url_cases();
  ASSERT_TRUE(cases) << cases.error();
  ASSERT_FALSE(cases->empty());
  for (const auto& test_case : *cases) {
    SCOPED_TRACE(describe(test_case.input, test_case.base));
    const auto url = wpt::parse_with_base(test_case.input, test_case.base);
    if (test_case.failure) {
      EXPECT_FALSE(url) << "parsed as " << url->href();
      continue;
    }
    if (!url) {
      ADD_FAILURE() << "failed with " << debug_text(url.error().kind);
      continue;
    }
    for (const auto& [name, expected] : test_case.expected) {
      const auto actual = wpt::component(*url, name);
      EXPECT_EQ(actual, expected) << name;
    }
  }
}

// Domains whose expected output follows the UTS #46 data of Unicode 16.0
// while the installed ICU 72 follows Unicode 15.0. Each entry must still
// differ; once ICU catches up, the check below asks for its removal.
struct Exclusion {
  std::string_view input;
  std::string_view reason;
};
constexpr std::array<Exclusion, 7> UNICODE_VERSION_EXCLUSIONS{{
    {"look\u180Eout.net", "U+180E: disallowed in Unicode 15.0 IDNA data, ignored in 16.0"},
    {"look\u206Bout.net", "U+206B: disallowed in Unicode 15.0 IDNA data, ignored in 16.0"},
    {"\u04C0.com", "U+04C0: disallowed in Unicode 15.0 IDNA data, mapped to U+04CF in 16.0"},
    {"\U0002F868.com", "U+2F868: disallowed in Unicode 15.0 IDNA data, mapped to U+36FC in 16.0"},
    {"\u2183.com", "U+2183: disallowed in Unicode 15.0 IDNA data, mapped to U+2184 in 16.0"},
    {"\u1E9E.com", "U+1E9E: mapped to \"ss\" in Unicode 15.0 IDNA data, to U+00DF in 15.1"},
    {"\u1E9E.foo.com", "U+1E9E: mapped to \"ss\" in Unicode 15.0 IDNA data, to U+00DF in 15.1"},
}};

// What the WPT harness checks for a domain, as the host of
// "https://" + input + "/x"; empty when all is as expected.
std::string toascii_mismatch(const wpt::ToAsciiCase& test_case) {
  const auto url = parse("https://" + test_case.input + "/x");
  if (!test_case.output) return url ? "parsed as " + url->href() : "";
  if (!url) return "failed with " + std::string(debug_text(url.error().kind));
  const std::string href = "https://" + *test_case.output + "/x";
  if (url->host() != *test_case.output || url->path() != "/x" || url->href() != href) {
    return "gave " + url->href() + ", expected " + href;
  }
  return "";
}

TEST(ToAsciiData, EveryDomainConvertsAsExpected) {
  const auto cases = wpt::load_toascii_cases();
  ASSERT_TRUE(cases) << cases.error();
  ASSERT_FALSE(cases->empty());
  for (const auto& test_case : *cases) {
    SCOPED_TRACE(::testing::PrintToString(test_case.input));
    const auto mismatch = toascii_mismatch(test_case);
    const bool excluded = std::ranges::any_of(
        UNICODE_VERSION_EXCLUSIONS, [&](const Exclusion& e) { return e.input == test_case.input; });
    if (excluded) {
      EXPECT_NE(mismatch, "") << "passes now; remove it from UNICODE_VERSION_EXCLUSIONS";
    } else {
      EXPECT_EQ(mismatch, "");
    }
  }
}

}  // namespace
}  // namespace quillmere::url
