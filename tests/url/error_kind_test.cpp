// Each failure kind of the parser, and cases the WPT data leaves implicit.
#include <gtest/gtest.h>

#include <string>

#include "url/basic_parser.hpp"
#include "url/url.hpp"

namespace quillmere::url {
namespace {

// Two of the rows sit one past a limit: port 65536 is 2^16, where 65535 is the highest port, and
// 0x100000000 is 2^32, where an IPv4 address has 32 bits. "a.09" counts as IPv4 because its last
// label is all digits, and then fails because "a" is no number.
struct FailureCase {
  std::string input;
  ParseErrorKind kind;
};

class ErrorKindTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ErrorKindTest, ParseFailsWithTheKind) {
  const auto url = parse(GetParam().input);
  // The streamed text is evaluated only when the assertion fails, which is when `url` holds a
  // value, so href() is valid there. The assertion must stay fatal: error() below may only be
  // called on a failed parse.
  ASSERT_FALSE(url) << "parsed as " << url->href();
  // Comparing the texts makes a mismatch print two kind names.
  EXPECT_EQ(debug_text(url.error().kind), debug_text(GetParam().kind));
}

// One or more inputs for each row of the table beside ParseErrorKind.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorKindTest,
    ::testing::Values(FailureCase{"index.html", ParseErrorKind::RelativeUrlWithoutBase},
                      FailureCase{"", ParseErrorKind::RelativeUrlWithoutBase},
                      FailureCase{"1http://x/", ParseErrorKind::RelativeUrlWithoutBase},
                      FailureCase{"http://", ParseErrorKind::EmptyHost},
                      FailureCase{"https://?x", ParseErrorKind::EmptyHost},
                      FailureCase{"http://user@/", ParseErrorKind::EmptyHost},
                      FailureCase{"sc://user@/", ParseErrorKind::EmptyHost},
                      FailureCase{"sc://:1/", ParseErrorKind::EmptyHost},
                      FailureCase{"http://host:port/", ParseErrorKind::InvalidPort},
                      FailureCase{"http://host:65536/", ParseErrorKind::InvalidPort},
                      FailureCase{"http://host:99999999999999999999/", ParseErrorKind::InvalidPort},
                      FailureCase{"http://1.2.3.256/", ParseErrorKind::InvalidIpv4Address},
                      FailureCase{"http://1.2.3.4.5/", ParseErrorKind::InvalidIpv4Address},
                      FailureCase{"http://0x100000000/", ParseErrorKind::InvalidIpv4Address},
                      FailureCase{"http://a.09/", ParseErrorKind::InvalidIpv4Address},
                      FailureCase{"http://1.99999999999999999999999/",
                                  ParseErrorKind::InvalidIpv4Address},
                      FailureCase{"http://[::1/", ParseErrorKind::InvalidIpv6Address},
                      FailureCase{"http://[1::2::3]/", ParseErrorKind::InvalidIpv6Address},
                      FailureCase{"sc://[1:2:3]/", ParseErrorKind::InvalidIpv6Address},
                      FailureCase{"http://a%20b/", ParseErrorKind::InvalidDomainCharacter},
                      FailureCase{"http://a<b/", ParseErrorKind::InvalidDomainCharacter},
                      FailureCase{"sc://a b/", ParseErrorKind::InvalidDomainCharacter},
                      FailureCase{"http://\xE2\x80\x8D.example/", ParseErrorKind::IdnaError},
                      FailureCase{"http://%C2%AD/", ParseErrorKind::IdnaError},
                      FailureCase{"http://%ff/", ParseErrorKind::IdnaError}));

// No slash follows "mailto:", so the base has an opaque path, a plain string without segments.
// "other" has nothing to resolve against and fails as if no base had been given.
TEST(ErrorKindTest, OpaqueBaseWithoutFragmentIsRelativeWithoutBase) {
  const auto base = parse("mailto:someone@example.org");
  ASSERT_TRUE(base);
  const auto url = parse("other", *base);
  ASSERT_FALSE(url);
  EXPECT_EQ(url.error().kind, ParseErrorKind::RelativeUrlWithoutBase);
  // A fragment alone is fine against an opaque path.
  const auto fragment = parse("#top", *base);
  ASSERT_TRUE(fragment);
  EXPECT_EQ(fragment->href(), "mailto:someone@example.org#top");
}

// The length limit is a parameter of the internal parser, so the Overflow
// row is reachable without allocating 4 GiB.
TEST(ErrorKindTest, InputAtTheLengthLimitOverflows) {
  using detail::BasicParser;
  const std::string input = "http://example.org/";
  // The limit is exclusive. The input is 19 bytes long, so a limit of 19 refuses it and the limit
  // of 20 below lets it through.
  const auto at_limit = BasicParser::parse(input, nullptr, input.size());
  ASSERT_FALSE(at_limit);
  EXPECT_EQ(at_limit.error().kind, ParseErrorKind::Overflow);
  EXPECT_TRUE(BasicParser::parse(input, nullptr, input.size() + 1));
  // The std::size_t operand is needed: shifting a 32-bit int by 32 places is undefined.
  EXPECT_EQ(detail::MAX_INPUT_LENGTH, std::size_t{1} << 32);
}

// Comparing with a literal checks the characters only while debug_text returns a string class;
// with const char* on both sides EXPECT_EQ would compare addresses.
TEST(ErrorKindTest, DebugTextIsTheKindName) {
  EXPECT_EQ(debug_text(ParseErrorKind::EmptyHost), "EmptyHost");
  EXPECT_EQ(debug_text(ParseErrorKind::RelativeUrlWithoutBase), "RelativeUrlWithoutBase");
  EXPECT_EQ(debug_text(ParseErrorKind::Overflow), "Overflow");
}

struct HrefCase {
  std::string input;
  std::string href;
};

// For invalid bytes, E2 82 is the start of a valid three-byte sequence cut short, so the pair
// gives one %EF%BF%BD. ED A0 80 would encode a surrogate: A0 may not follow ED, so each of the
// three bytes gives its own.
class HrefTest : public ::testing::TestWithParam<HrefCase> {};

TEST_P(HrefTest, Serializes) {
  const auto url = parse(GetParam().input);
  // As in the failure test, the message runs only when the assertion fails, and then error() is
  // valid.
  ASSERT_TRUE(url) << debug_text(url.error().kind);
  EXPECT_EQ(url->href(), GetParam().href);
}

// Invalid UTF-8 reads as U+FFFD, one per maximal invalid subsequence.
INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, HrefTest,
    ::testing::Values(HrefCase{"http://h/\xFF", "http://h/%EF%BF%BD"},
                      HrefCase{"http://h/\xE2\x82", "http://h/%EF%BF%BD"},
                      HrefCase{"http://h/\xE2\x82x", "http://h/%EF%BF%BDx"},
                      HrefCase{"http://h/\xED\xA0\x80", "http://h/%EF%BF%BD%EF%BF%BD%EF%BF%BD"},
                      HrefCase{"http://h/?\xC0\xAF", "http://h/?%EF%BF%BD%EF%BF%BD"},
                      HrefCase{"sc:\xF4\x90\x80\x80#\x80",
                               "sc:%EF%BF%BD%EF%BF%BD%EF%BF%BD%EF%BF%BD#%EF%BF%BD"}));

// Long digit strings must not wrap around in the port or IPv4 parsers.
INSTANTIATE_TEST_SUITE_P(
    LongNumbers, HrefTest,
    ::testing::Values(HrefCase{"http://h:00000000000000000000000000080/", "http://h/"},
                      HrefCase{"http://h:00000000000000000000000000081/", "http://h:81/"},
                      HrefCase{"http://0x00000000000000000000000000001/", "http://0.0.0.1/"},
                      HrefCase{"http://4294967295/", "http://255.255.255.255/"}));

// The stray byte decodes to U+FFFD, which UTS #46 disallows in a domain, while in a path, query or
// fragment it is percent-encoded and the parse succeeds.
TEST(InvalidUtf8Test, InADomainIsAnIdnaError) {
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the "a"
  // of "ample" would join \xFF.
  const auto url = parse(
      "http://ex\xFF"
      "ample/");
  ASSERT_FALSE(url);
  EXPECT_EQ(url.error().kind, ParseErrorKind::IdnaError);
}

TEST(AccessorTest, ComponentsOfAFullUrl) {
  // Scheme and host are lowercased, and the path loses its dot segments: "." is dropped and ".."
  // removes "b", which leaves /a/c. The port stays because 8443 is not the https default.
  const auto url = parse("HTTPS://u%3A:p@EXAMPLE.org:8443/a/./b/../c?q=1#f");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->href(), "https://u%3A:p@example.org:8443/a/c?q=1#f");
  EXPECT_EQ(url->scheme(), "https");
  // Credentials stay percent-encoded; a decoded ":" here could not be told from the separator
  // before the password.
  EXPECT_EQ(url->username(), "u%3A");
  EXPECT_EQ(url->password(), "p");
  EXPECT_EQ(url->host(), "example.org");
  EXPECT_EQ(url->port(), 8443);
  EXPECT_EQ(url->path(), "/a/c");
  EXPECT_EQ(url->query(), "q=1");
  EXPECT_EQ(url->fragment(), "f");
  EXPECT_TRUE(url->is_special());
  EXPECT_FALSE(url->has_opaque_path());
  // The origin leaves out the credentials that href() keeps.
  EXPECT_EQ(url->origin(), "https://example.org:8443");
}

TEST(AccessorTest, NullAndEmptyPartsDiffer) {
  const auto empty = parse("sc://?#");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->host(), "");
  EXPECT_EQ(empty->query(), "");
  EXPECT_EQ(empty->fragment(), "");

  const auto opaque = parse("mailto:x");
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->host(), std::nullopt);
  EXPECT_EQ(opaque->port(), std::nullopt);
  EXPECT_EQ(opaque->query(), std::nullopt);
  EXPECT_EQ(opaque->fragment(), std::nullopt);
  EXPECT_TRUE(opaque->has_opaque_path());
  EXPECT_FALSE(opaque->is_special());
}

// 80 is the default port of http, so the parser stores null for it, and neither the getter nor
// href() can tell it from an address without a port.
TEST(AccessorTest, DefaultPortIsNull) {
  const auto url = parse("http://example.org:80/");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->port(), std::nullopt);
  EXPECT_EQ(url->href(), "http://example.org/");
}

}  // namespace
}  // namespace quillmere::url
