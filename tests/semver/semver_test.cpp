/*
 * Parses version texts and prints them back, and checks that a refusal carries both a kind and a
 * position. Valid texts must survive the round trip unchanged, so the parser may not normalise
 * anything. Positions are zero-based offsets into the text.
 */
#include "semver/semver.hpp"

#include <gtest/gtest.h>

namespace quillmere::semver {
namespace {

TEST(SemverParse, ValidTextsPrintBackUnchanged) {
  // 18446744073709551615 is the largest 64-bit unsigned value. Build identifiers may have leading
  // zeros, as in 00123, and so may a prerelease identifier with a letter in it, as in 0A.
  for (const char* text :
       {"0.0.0", "1.0.0", "10.20.30", "1.1.2-prerelease+meta", "1.0.0-alpha", "1.0.0-alpha.1",
        "1.0.0-0.3.7", "1.0.0-x.7.z.92", "1.0.0-x-y-z.--", "1.0.0+20130313144700",
        "1.0.0-beta+exp.sha.5114f85", "1.0.0+0.build.1-rc", "1.0.0-rc.1+build.00123",
        "18446744073709551615.0.0", "1.0.0-0A.is.legal"}) {
    auto version = parse(text);
    ASSERT_TRUE(version) << text;
    EXPECT_EQ(to_string(*version), text);
  }
}

TEST(SemverParse, SplitsIntoParts) {
  auto version = parse("2.13.4-rc.1+linux.x64");
  ASSERT_TRUE(version);
  // Identifiers stay text even when they are digits, so the prerelease holds "1" and not a number.
  EXPECT_EQ(*version, (Version{2, 13, 4, {"rc", "1"}, {"linux", "x64"}}));
  // With no prerelease the hyphen is left out too.
  EXPECT_EQ(to_string(Version{3, 0, 1, {}, {"7"}}), "3.0.1+7");
}

TEST(SemverParse, InvalidTextsNameKindAndPosition) {
  struct Case {
    const char* text;
    ParseErrorKind kind;
    std::size_t position;
  };
  // A missing part is reported where it should have begun, which can be the end of the text: "1.0"
  // gives 3. Leading zeros and overflow point at the number's first digit, while an unexpected
  // character points at itself, as in "1.0.0-al_pha", where the underscore is at 8.
  const Case cases[] = {
      {"", ParseErrorKind::MissingPart, 0},
      {"1.0", ParseErrorKind::MissingPart, 3},
      {"1..0", ParseErrorKind::MissingPart, 2},
      {"1.0.0-", ParseErrorKind::MissingPart, 6},
      {"1.0.0+", ParseErrorKind::MissingPart, 6},
      {"1.0.0-alpha..1", ParseErrorKind::MissingPart, 12},
      {"01.0.0", ParseErrorKind::LeadingZero, 0},
      {"1.02.0", ParseErrorKind::LeadingZero, 2},
      {"1.0.0-01", ParseErrorKind::LeadingZero, 6},
      {"18446744073709551616.0.0", ParseErrorKind::Overflow, 0},
      {"v1.0.0", ParseErrorKind::UnexpectedCharacter, 0},
      {"1.0.0.0", ParseErrorKind::UnexpectedCharacter, 5},
      {"1.0.0 ", ParseErrorKind::UnexpectedCharacter, 5},
      {"1.a.0", ParseErrorKind::UnexpectedCharacter, 2},
      {"1.0.0-al_pha", ParseErrorKind::UnexpectedCharacter, 8},
      {"1.0.0+build+1", ParseErrorKind::UnexpectedCharacter, 11},
      {"-1.0.0", ParseErrorKind::UnexpectedCharacter, 0},
  };
  for (const Case& c : cases) {
    auto version = parse(c.text);
    ASSERT_FALSE(version) << c.text;
    EXPECT_EQ(version.error().kind, c.kind) << c.text;
    EXPECT_EQ(version.error().position, c.position) << c.text;
  }
}

}  // namespace
}  // namespace quillmere::semver
