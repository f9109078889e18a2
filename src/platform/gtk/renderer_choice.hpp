// Which GTK renderer draws the window.
#pragma once

namespace quillmere::platform::gtk {

// Without a GPU render node, GTK's GL renderer runs on Mesa's software
// rasteriser, whose shader compiles cost more than a second at start-up and
// about 100 MiB; GTK's cairo renderer then draws the same window for far less.
// A renderer the user chose through GSK_RENDERER is kept. Call before GTK
// initialises.
void prefer_cairo_without_gpu();

}  // namespace quillmere::platform::gtk
