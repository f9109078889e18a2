/*
 * Writes key equivalents as the strings GTK parses: the names of the modifiers that are set, in
 * the order of NAMES whatever order they were given in, then the key.
 */
#include "platform/gtk/keys/accelerator.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace quillmere::platform::gtk {

std::string accelerator(const shell::KeyEquivalent& key_equivalent) {
  using shell::Modifier;
  static constexpr std::array<std::pair<Modifier, std::string_view>, 4> NAMES{{
      {Modifier::Shift, "<Shift>"},
      {Modifier::Option, "<Alt>"},
      {Modifier::Control, "<Super>"},
      {Modifier::Command, "<Control>"},
  }};
  std::string text;
  for (const auto& [modifier, name] : NAMES) {
    if (key_equivalent.modifiers.has(modifier)) text += name;
  }
  return text + key_equivalent.key;
}

// The menu's own accelerator comes first: a ToggleFullScreen item on Control-Command-"f" gives
// "<Super><Control>f", then "F11".
std::vector<std::string> accelerators_for(const shell::NativeItem& item) {
  std::vector<std::string> keys{accelerator(item.key_equivalent)};
  if (item.action == shell::MenuAction::ToggleFullScreen) keys.emplace_back("F11");
  return keys;
}

}  // namespace quillmere::platform::gtk
