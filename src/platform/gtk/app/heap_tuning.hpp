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
// made each key typed cost far more CPU. They then come from the heap, and
// the heap is trimmed once the window has been idle for a moment. What each
// part gave is in the benchmark notes (benchmarks/wrapbench/README.md).
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

// Gives the heap back to the system once the window it watches has drawn
// nothing for 3 s: one wake-up after each burst of drawing, none while the
// window stays idle.
class IdleHeapTrim {
 public:
  explicit IdleHeapTrim(GdkFrameClock* clock);

 private:
  struct SourceDestroy {
    void operator()(GSource* source) const;
  };

  std::unique_ptr<GSource, SourceDestroy> timer_;
  // Gone before the timer it puts off.
  SignalConnection after_paint_;
};

// Called once the first page has loaded: the heap pages that start-up freed
// go back to the system, and large blocks come from the heap from then on,
// given back by the trim this returns, which lives as long as `widget` draws. With no
// frame clock for `widget` nothing would give them back, so the start-up
// setting stays and the result is null.
[[nodiscard]] std::unique_ptr<IdleHeapTrim> keep_frame_buffers_in_the_heap(GtkWidget* widget);

}  // namespace quillmere::platform::gtk
