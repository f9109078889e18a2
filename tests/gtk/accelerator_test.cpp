#include "platform/gtk/keys/accelerator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::platform::gtk {
namespace {

using shell::Modifier;

TEST(Accelerator, CommandBecomesControlAndControlBecomesSuper) {
  const struct {
    shell::KeyEquivalent key;
    std::string expected;
  } cases[] = {
      {{"w", Modifier::Command}, "<Control>w"},
      {{"z", Modifier::Shift | Modifier::Command}, "<Shift><Control>z"},
      {{"f", Modifier::Control | Modifier::Command}, "<Super><Control>f"},
      {{"o", Modifier::Option | Modifier::Command}, "<Alt><Control>o"},
      {{"k", {}}, "k"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(accelerator(c.key), c.expected);
  }
}

TEST(Accelerator, FullScreenAlsoHasF11) {
  const shell::AppMenu menu = shell::build_app_menu("Quillmere");
  const auto& entries = menu.menu_bar.menus.front().entries;
  const auto& full_screen = std::get<shell::NativeItem>(entries[1]);
  EXPECT_EQ(accelerators_for(full_screen), (std::vector<std::string>{"<Super><Control>f", "F11"}));
  const auto& copy = std::get<shell::NativeItem>(entries[4]);
  EXPECT_EQ(accelerators_for(copy), (std::vector<std::string>{"<Control>c"}));
}

}  // namespace
}  // namespace quillmere::platform::gtk
