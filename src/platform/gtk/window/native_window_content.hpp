// What the GTK web view needs of the native window.
#pragma once

#include <gtk/gtk.h>

#include "platform/native_window.hpp"

namespace quillmere::platform::gtk {

// Makes `content` fill the window below the title bar (in full screen, the
// whole window, the bar sliding over it), following resize and full screen.
void set_content(NativeWindow& window, GtkWidget* content);

}  // namespace quillmere::platform::gtk
