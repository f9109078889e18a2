// Domains long enough to be converted piece by piece: the result must be what
// one UTS #46 ToASCII call over the whole domain gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "url/url.hpp"

namespace quillmere::url {
namespace {

std::string repeat(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

struct LongDomainCase {
  std::string name;
  std::string domain;
  std::optional<std::string> host;  // nullopt: IdnaError
};

void PrintTo(const LongDomainCase& c, std::ostream* os) { *os << c.name; }

std::string case_name(const ::testing::TestParamInfo<LongDomainCase>& info) {
  return info.param.name;
}

class LongDomainTest : public ::testing::TestWithParam<LongDomainCase> {};

TEST_P(LongDomainTest, ConvertsAsOneDomain) {
  const auto url = parse("http://" + GetParam().domain + "/");
  if (!GetParam().host) {
    ASSERT_FALSE(url) << "parsed as " << url->href().substr(0, 200);
    EXPECT_EQ(url.error().kind, ParseErrorKind::IdnaError);
    return;
  }
  ASSERT_TRUE(url) << debug_text(url.error().kind);
  EXPECT_EQ(url->host(), GetParam().host);
  EXPECT_EQ(url->href(), "http://" + *GetParam().host + "/");
}

// 3000 labels span several pieces; the odd label sits far from the others.
const std::string FILLER = repeat("a.", 3000);

INSTANTIATE_TEST_SUITE_P(
    Pieces, LongDomainTest,
    ::testing::Values(
        LongDomainCase{"ManyNonAsciiLabels", repeat("\u00E9.", 3000), repeat("xn--9ca.", 3000)},
        LongDomainCase{"IdeographicFullStops", repeat("\u00E9\u3002", 3000),
                       repeat("xn--9ca.", 3000)},
        LongDomainCase{"FullwidthAndHalfwidthStops", repeat("\u00E9\uFF0E\u00E9\uFF61", 1500),
                       repeat("xn--9ca.", 3000)},
        LongDomainCase{"TrailingDot", FILLER + "\u00E9.", FILLER + "xn--9ca."},
        // A right-to-left label makes the whole domain a Bidi domain name, in
        // which a label starting with a digit breaks the Bidi Rule.
        LongDomainCase{"RightToLeftFirstDigitLabelLast", "\u05D0." + FILLER + "1a", std::nullopt},
        LongDomainCase{"DigitLabelFirstRightToLeftLast", "1a." + FILLER + "\u05D0", std::nullopt},
        LongDomainCase{"ArabicNumberFirstDigitLabelLast", "\u05D0\u0661." + FILLER + "1a",
                       std::nullopt},
        LongDomainCase{"RightToLeftFirstLeftToRightLast", "\u05D0." + FILLER + "b",
                       "xn--4db." + FILLER + "b"},
        LongDomainCase{"DigitLabelWithoutRightToLeft", "\u00E9." + FILLER + "1a",
                       "xn--9ca." + FILLER + "1a"},
        LongDomainCase{"JoinerOutOfContextLast", FILLER + "\u00E9.a\u200Db", std::nullopt}));

// ICU encodes labels of at most 1000 code points with Punycode; a longer one
// fails, although no DNS label can be longer than 63 octets anyway.
INSTANTIATE_TEST_SUITE_P(PunycodeLimit, LongDomainTest,
                         ::testing::Values(LongDomainCase{"ThousandCodePoints",
                                                          repeat("\u00E9", 1000),
                                                          "xn--9c" + repeat("a", 1000)},
                                           LongDomainCase{"ThousandAndOneCodePoints",
                                                          repeat("\u00E9", 1001), std::nullopt}),
                         case_name);

}  // namespace
}  // namespace quillmere::url
