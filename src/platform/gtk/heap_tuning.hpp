// How the UI process's heap gives memory back to the system.
//
// glibc raises its mmap threshold each time a large block is freed, after
// which GTK's and the engine's large, short-lived buffers (textures, icon
// and font caches at start-up) come from the main heap, whose freed pages
// stay with the process. The threshold is fixed before any library runs
// (see heap_tuning.cpp), so such buffers keep mappings of their own that go
// back to the system when freed.
#pragma once

#include <webkit/webkit.h>

namespace quillmere::platform::gtk {

// Once the first page has loaded, the heap pages that start-up freed go back
// to the system (about 10 MiB of the UI process here). Once only: nothing of
// ours wakes the process afterwards.
void give_back_start_up_heap(WebKitWebView* view);

}  // namespace quillmere::platform::gtk
