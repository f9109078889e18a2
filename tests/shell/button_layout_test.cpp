// The title-bar buttons in the desktop's button layout, with all three in it.
#include "shell/button_layout.hpp"

#include <gtest/gtest.h>

namespace quillmere::shell {
namespace {

TEST(ButtonLayout, KeepsTheDesktopsSidesAndAddsWhatItLeavesOut) {
  const struct {
    std::string_view desktop;
    std::string_view window;
  } cases[] = {
      // GTK's own default, and layouts that already hold all three.
      {"menu:minimize,maximize,close", "menu:minimize,maximize,close"},
      {"close,minimize,maximize:", "close,minimize,maximize:"},
      {"icon:maximize,close,minimize", "icon:maximize,close,minimize"},
      // GNOME's default: close alone on the right.
      {"appmenu:close", "appmenu:minimize,maximize,close"},
      // Close on the left, as macOS draws it: the others after it.
      {"close:appmenu", "close,minimize,maximize:appmenu"},
      {"close,menu:", "close,minimize,maximize,menu:"},
      {"appmenu:maximize,close", "appmenu:maximize,minimize,close"},
      {"minimize:close", "minimize:maximize,close"},
      // No close button, no colon, nothing at all.
      {"menu:", "menu:minimize,maximize,close"},
      {"menu", "menu:minimize,maximize,close"},
      {"", ":minimize,maximize,close"},
      {":", ":minimize,maximize,close"},
      {"spacer,minimize:", "spacer,minimize:maximize,close"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(complete_button_layout(c.desktop), c.window) << '"' << c.desktop << '"';
  }
}

}  // namespace
}  // namespace quillmere::shell
