/*
 * Checks how split_paragraphs() cuts text at pairs of newlines, without trimming the pieces.
 */
#include "text/paragraphs.hpp"

#include <gtest/gtest.h>

namespace quillmere::text {
namespace {

using Pieces = std::vector<std::string_view>;

// Pairs are taken from the left: of three newlines the last opens the next piece, and four leave
// an empty piece between. Text that starts with a pair gives an empty first piece, but one that
// ends with a pair gives no empty last piece.
TEST(SplitParagraphs, CutsAtEachBlankLine) {
  const struct {
    std::string_view text;
    Pieces pieces;
  } cases[] = {
      {"", {}},
      {"one line\nand its next", {"one line\nand its next"}},
      {"first\n\nsecond", {"first", "second"}},
      {"first\n\n", {"first"}},
      {"\n\nsecond", {"", "second"}},
      {"first\n\n\nsecond", {"first", "\nsecond"}},
      {"first\n\n\n\nsecond", {"first", "", "second"}},
      {" first \n\n second ", {" first ", " second "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(split_paragraphs(c.text), c.pieces);
  }
}

}  // namespace
}  // namespace quillmere::text
