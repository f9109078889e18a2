// Which GTK renderer draws the window, and whether the web engine composites
// on the GPU to match.
#pragma once

namespace quillmere::platform::gtk {

// Without a GPU render node, GTK's GL renderer runs on Mesa's software
// rasteriser, whose shader compiles cost more than a second at start-up and
// about 100 MiB; GTK's cairo renderer then draws the same window for far less.
// A renderer the user chose through GSK_RENDERER is kept. Call before GTK
// initialises.
void prefer_cairo_without_gpu();

// True when the window is drawn by GTK's cairo renderer, by the choice above
// or the user's. The web engine's GL compositing would then also run on the
// software rasteriser, at about 130 MiB in the web process for the same
// pixels, so the view paints without it. GSK_RENDERER=gl (or ngl, vulkan)
// keeps the engine's default.
bool draws_in_software();

}  // namespace quillmere::platform::gtk
