// How the UI process's heap gives memory back to the system.
//
// glibc raises its mmap threshold each time a large block is freed, after
// which GTK's and the engine's large, short-lived buffers (textures, icon
// and font caches at start-up) come from the main heap, whose freed pages
// stay with the process. The threshold is fixed before any library runs
// (see heap_tuning.cpp), so such buffers keep mappings of their own that go
// back to the system when freed.
//
// Once the page is up, the large blocks are the window's frame buffers:
// several of the window's size for every frame drawn. Mapped afresh, each
// costs a page fault per 4 KiB, the kernel's zeroing and an unmap, which
// made each key typed cost twice the CPU. They then come from the heap, and
// the heap is trimmed once the window has been idle for a moment.
#pragma once

#include <webkit/webkit.h>

namespace quillmere::platform::gtk {

// Once the first page has loaded, the heap pages that start-up freed go back
// to the system (about 10 MiB of the UI process here), and large blocks come
// from the heap from then on. A window that has drawn nothing for 3 s gives
// the freed ones back (about 13 MiB at 1300x828): one wake-up after each
// burst of drawing, none while the window stays idle.
void give_back_start_up_heap(WebKitWebView* view);

}  // namespace quillmere::platform::gtk
