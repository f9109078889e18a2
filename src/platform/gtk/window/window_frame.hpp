// The frame GTK draws around a window with client-side decorations.
#pragma once

#include <gtk/gtk.h>

namespace quillmere::platform::gtk {

// What the frame adds to the content's width and to its height.
struct FrameSize {
  int width = 0;
  int height = 0;
};

// The border and padding the theme draws around the content of `window`
// (the resize frame when nothing composites). A window's default size
// includes them; its content size does not. Realizes the window.
FrameSize client_side_frame(GtkWindow* window);

}  // namespace quillmere::platform::gtk
