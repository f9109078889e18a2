#include "platform/gtk/window/dialog_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::platform::gtk {
namespace {

std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(ShownPageText, IsCutAfter1500CharactersOr25LinesAndMadeValid) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const std::string lines_25 = "1" + repeated("\nx", 24);
  const Case cases[] = {
      {"short", "Delete <b>this</b> & that?", "Delete <b>this</b> & that?"},
      {"1500 characters", repeated("x", 1500), repeated("x", 1500)},
      {"1501 characters", repeated("x", 1501), repeated("x", 1500) + "…"},
      // Characters, not bytes: a 2-byte letter counts once.
      {"1501 letters é", repeated("é", 1501), repeated("é", 1500) + "…"},
      {"25 lines", lines_25, lines_25},
      {"26 lines", lines_25 + "\nx", lines_25 + "…"},
      {"invalid UTF-8", "a\xff", "a\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown_page_text(c.text), c.shown);
  }
}

}  // namespace
}  // namespace quillmere::platform::gtk
