// Every case of the web-platform-tests URL data in tests/data/url.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstdint>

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

// Domains whose expected output follows UTS #46 data newer than some ICU
// releases carry (ICU 72 has Unicode 15.0, ICU 76 has 16.0): each is kept
// aside by the Unicode version of the ICU actually linked. Before that
// version the conversion must still differ from the data, from it on it must
// match, so a change in our own result fails either way.
struct UnicodeDependentCase {
  std::string_view input;
  std::array<std::uint8_t, 2> expected_from;  // Unicode major, minor
  std::string_view reason;
};
constexpr std::array<UnicodeDependentCase, 7> UNICODE_DEPENDENT_CASES{{
    {"look\u180Eout.net", {16, 0}, "U+180E: disallowed before Unicode 16.0, ignored since"},
    {"look\u206Bout.net", {16, 0}, "U+206B: disallowed before Unicode 16.0, ignored since"},
    {"\u04C0.com", {16, 0}, "U+04C0: disallowed before Unicode 16.0, mapped to U+04CF since"},
    {"\U0002F868.com", {16, 0}, "U+2F868: disallowed before Unicode 16.0, mapped to U+36FC since"},
    {"\u2183.com", {16, 0}, "U+2183: disallowed before Unicode 16.0, mapped to U+2184 since"},
    {"\u1E9E.com", {15, 1}, "U+1E9E: mapped to \"ss\" before Unicode 15.1, to U+00DF since"},
    {"\u1E9E.foo.com", {15, 1}, "U+1E9E: mapped to \"ss\" before Unicode 15.1, to U+00DF since"},
}};

bool linked_icu_has_unicode(std::array<std::uint8_t, 2> version) {
  UVersionInfo linked;
  u_getUnicodeVersion(linked);
  return std::array<std::uint8_t, 2>{linked[0], linked[1]} >= version;
}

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
    const auto dependent =
        std::ranges::find(UNICODE_DEPENDENT_CASES, test_case.input, &UnicodeDependentCase::input);
    if (dependent != UNICODE_DEPENDENT_CASES.end() &&
        !linked_icu_has_unicode(dependent->expected_from)) {
      EXPECT_NE(mismatch, "") << "converts as the data expects, though the linked ICU's "
                              << "Unicode is older (" << dependent->reason << ")";
    } else {
      EXPECT_EQ(mismatch, "");
    }
  }
}

}  // namespace
}  // namespace quillmere::url
