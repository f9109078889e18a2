/*
 * Checks that escape_markup() turns angle brackets, ampersands and both kinds of quotes into
 * entities and passes other text on unchanged.
 */
#include "text/markup.hpp"

#include <gtest/gtest.h>

namespace quillmere::text {
namespace {

TEST(EscapeMarkup, EscapesOnlyWhatMarkupGivesMeaningTo) {
  EXPECT_EQ(escape_markup("<a href=\"x\">'&'</a>"),
            "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
  EXPECT_EQ(escape_markup("plain é ünïcode / ok"), "plain é ünïcode / ok");
  // The length of 8 is given because the NUL would otherwise end the text.
  EXPECT_EQ(escape_markup(std::string_view("nul\0byte", 8)), std::string_view("nul\0byte", 8));
}

}  // namespace
}  // namespace quillmere::text
