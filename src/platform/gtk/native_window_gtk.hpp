// What the GTK web view needs of the native window.
#pragma once

#include <gtk/gtk.h>

#include "platform/native_window.hpp"

namespace quillmere::platform::gtk {

// Makes `content` fill the window, under the floating window controls (or
// below the header bar), following resize and full screen.
void set_content(NativeWindow& window, GtkWidget* content);

}  // namespace quillmere::platform::gtk
