// Theme adjustments the main window needs on every display.
#pragma once

#include <gtk/gtk.h>

namespace quillmere::platform::gtk {

// Installs them once per display.
void install_window_style(GdkDisplay* display);

}  // namespace quillmere::platform::gtk
