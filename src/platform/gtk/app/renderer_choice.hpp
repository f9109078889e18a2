// Which GTK renderer draws the window, and whether the web engine composites
// on the GPU to match.
#pragma once

namespace quillmere::platform::gtk {

// Without a GPU render node, GTK's GL renderer runs on Mesa's software
// rasteriser, whose shader compiles are slow at start-up and take much memory;
// GTK's cairo renderer then draws the same window for far less (the figures
// are in benchmarks/wrapbench/README.md).
// A renderer the user chose through GSK_RENDERER is kept. Call before GTK
// initialises.
//
// Drawing in software, this process needs no GL at all, yet GTK (as its
// display opens) and the engine's UI side (as its first objects are made)
// would each set up EGL, which loads Mesa's driver and the LLVM behind it:
// memory and start-up time for nothing. So GTK is told to leave GL
// alone, here and in the engine's processes, and libglvnd finds no EGL
// vendor until `let_children_use_egl`.
void prefer_cairo_without_gpu();

// The engine's web process does need EGL, even when it paints in software
// (WebGL included): gives the processes started from here on the EGL vendors
// prefer_cairo_without_gpu hid. Call after the engine's first objects exist
// and before its web process starts.
void let_children_use_egl();

// True when the window is drawn by GTK's cairo renderer, by the choice above
// or the user's. The web engine's GL compositing would then also run on the
// software rasteriser, at much more memory in the web process for the same
// pixels, so the view paints without it. GSK_RENDERER=gl (or ngl, vulkan)
// keeps the engine's default.
bool draws_in_software();

}  // namespace quillmere::platform::gtk
