// Which window controls the main window draws, and on which side.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace quillmere::platform::gtk {

// The desktop's button layout when it offers minimise, maximise and close,
// or GTK's own default otherwise.
std::string decoration_layout(GtkWidget* widget);

}  // namespace quillmere::platform::gtk
