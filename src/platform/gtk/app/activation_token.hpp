// The launcher's activation token (xdg-activation), which a second launch
// hands to the running instance so that it may take the focus.
#pragma once

#include <gtk/gtk.h>

namespace quillmere::platform::gtk {

// Call once the display is open, before the application registers.
void adopt_activation_token(GdkDisplay* display);

}  // namespace quillmere::platform::gtk
