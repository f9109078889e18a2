/*
 * Checks how window_attributes() turns the options of a window into the attributes of a native
 * one. The first test compares whole results from a table; the second takes the style mask apart
 * bit by bit, which shows which bits make up the numbers in the table.
 */
#include "shell/window_attributes.hpp"

#include <gtest/gtest.h>

namespace quillmere::shell {
namespace {

// 32783 is 0x800F, the same mask as in the second case; 32775 is 0x8007, which lacks the bit of
// value 8 for a window that is not resizable. Transparency shows in the title bar alone, and full
// screen in its own flag, not in the mask.
TEST(WindowAttributes, FollowTheEntry) {
  const struct {
    const char* name;
    WindowOptions options;
    WindowAttributes expected;
  } cases[] = {
      {"embedded entry",
       {.width = 1300, .height = 828, .resizable = true, .fullscreen = false, .transparent = true},
       {.content_size = {1300, 828},
        .style_mask = StyleMask::from_bits(32783),
        .see_through_title_bar = true,
        .title_hidden = true,
        .opens_full_screen = false}},
      {"default entry",
       {.width = 800, .height = 600, .resizable = true, .fullscreen = false, .transparent = false},
       {.content_size = {800, 600},
        .style_mask = StyleMask::from_bits(0x800F),
        .see_through_title_bar = false,
        .title_hidden = true,
        .opens_full_screen = false}},
      {"fixed size, full screen",
       {.width = 640.5,
        .height = 480.25,
        .resizable = false,
        .fullscreen = true,
        .transparent = false},
       {.content_size = {640.5, 480.25},
        .style_mask = StyleMask::from_bits(32775),
        .see_through_title_bar = false,
        .title_hidden = true,
        .opens_full_screen = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(window_attributes(c.options), c.expected);
  }
}

TEST(WindowAttributes, StyleMaskBitsHaveTheNativeValues) {
  // Only the size is given, so the missing Resizable bit below also pins that option's default.
  const StyleMask fixed = window_attributes({.width = 1, .height = 1}).style_mask;
  EXPECT_TRUE(fixed.has(StyleMaskBit::Titled));
  EXPECT_TRUE(fixed.has(StyleMaskBit::Closable));
  EXPECT_TRUE(fixed.has(StyleMaskBit::Miniaturizable));
  EXPECT_TRUE(fixed.has(StyleMaskBit::FullSizeContentView));
  EXPECT_FALSE(fixed.has(StyleMaskBit::Resizable));
  // Pins the sum as well: a bit outside 0x800F would pass the checks above but not this one.
  EXPECT_EQ(fixed | StyleMaskBit::Resizable, StyleMask::from_bits(32783));
}

}  // namespace
}  // namespace quillmere::shell
