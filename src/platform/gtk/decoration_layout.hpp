// Which window controls the main window draws, and on which side.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace quillmere::platform::gtk {

// The desktop's button layout as GTK has it now, with minimise, maximise
// and close all in it.
std::string decoration_layout(GtkWidget* widget);

}  // namespace quillmere::platform::gtk
