// The names the desktop ties a window to its desktop entry by.
#pragma once

#include <string>

namespace quillmere::platform::gtk {

// Before the display opens: the program name, which GTK gives X11 windows as
// the instance part of WM_CLASS.
void name_program(const std::string& application_id);

// Once the display is open: on X11 the class part of WM_CLASS too, so both
// match the entry's StartupWMClass. Wayland's app id is the application's id.
void name_window_class(const std::string& application_id);

}  // namespace quillmere::platform::gtk
