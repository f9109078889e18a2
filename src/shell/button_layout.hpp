// The window's title-bar buttons in the desktop's button layout: GTK's
// gtk-decoration-layout, which GNOME's button-layout setting feeds. Names
// separated by commas, the left side before a colon and the right side after
// it, e.g. "appmenu:minimize,maximize,close".
#pragma once

#include <string>
#include <string_view>

namespace quillmere::shell {

// The desktop's layout with minimise, maximise and close all in it: the
// window offers all three whatever the desktop draws for its own windows.
// Missing ones join close on its side, between close and the window's
// middle, in the order minimise, maximise; without a close button they end
// the right side.
std::string complete_button_layout(std::string_view layout);

}  // namespace quillmere::shell
