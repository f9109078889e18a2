/*
 * Checks what utf8_lead() says of a byte that may start a UTF-8 sequence: how many continuation
 * bytes follow and the range allowed for the first of them, or nothing when no sequence starts
 * with it.
 */
#include "text/utf8_lead.hpp"

#include <gtest/gtest.h>

namespace quillmere::text {
namespace {

// The Unicode Standard's table 3-7, row by row, with the bytes either side
// of each row's lead range.
TEST(Utf8Lead, FollowsTheWellFormedSequencesTable) {
  struct Row {
    unsigned lead;
    std::size_t continuation_bytes;
    unsigned first_low;
    unsigned first_high;
  };
  // The narrower ranges matter most: lower bytes after E0 or F0 would be overlong forms, higher
  // ones after ED would be surrogates, and higher ones after F4 would pass U+10FFFF.
  const Row starts[] = {
      {0x00, 0, 0x80, 0xBF}, {0x7F, 0, 0x80, 0xBF}, {0xC2, 1, 0x80, 0xBF}, {0xDF, 1, 0x80, 0xBF},
      {0xE0, 2, 0xA0, 0xBF}, {0xE1, 2, 0x80, 0xBF}, {0xEC, 2, 0x80, 0xBF}, {0xED, 2, 0x80, 0x9F},
      {0xEE, 2, 0x80, 0xBF}, {0xEF, 2, 0x80, 0xBF}, {0xF0, 3, 0x90, 0xBF}, {0xF1, 3, 0x80, 0xBF},
      {0xF3, 3, 0x80, 0xBF}, {0xF4, 3, 0x80, 0x8F},
  };
  for (const Row& row : starts) {
    SCOPED_TRACE(row.lead);
    const auto lead = utf8_lead(static_cast<unsigned char>(row.lead));
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->continuation_bytes, row.continuation_bytes);
    EXPECT_EQ(lead->first_low, row.first_low);
    EXPECT_EQ(lead->first_high, row.first_high);
  }
  // 80 and BF are continuation bytes, C0 and C1 could only start overlong forms, and F5 and FF lie
  // beyond the last code point.
  for (const unsigned starts_nothing : {0x80U, 0xBFU, 0xC0U, 0xC1U, 0xF5U, 0xFFU}) {
    SCOPED_TRACE(starts_nothing);
    EXPECT_FALSE(utf8_lead(static_cast<unsigned char>(starts_nothing)));
  }
}

}  // namespace
}  // namespace quillmere::text
