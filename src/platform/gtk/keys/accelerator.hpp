// Key equivalents of the menu model as GTK accelerators. Command becomes
// Control and Control becomes Super, as Linux users expect.
#pragma once

#include <string>
#include <vector>

#include "shell/menu.hpp"

namespace quillmere::platform::gtk {

// E.g. Shift-Command-"z" gives "<Shift><Control>z".
std::string accelerator(const shell::KeyEquivalent& key_equivalent);

// The item's accelerator, and the keys Linux desktops add for the same
// action (F11 for full screen).
std::vector<std::string> accelerators_for(const shell::NativeItem& item);

}  // namespace quillmere::platform::gtk
