#include "platform/gtk/app/heap_tuning.hpp"

#include <gtk/gtk.h>

#include "platform/gtk/glib/c_callback.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillmere::platform::gtk {
namespace {

#if defined(__GLIBC__)
// glibc's initial threshold; setting it turns the dynamic adjustment off.
constexpr int START_UP_MMAP_THRESHOLD = 128 * 1024;
// glibc's ceiling for the threshold on 64-bit systems. A frame of a window
// up to 1080p full screen (about 8 MiB) stays below it, so its buffers are
// reused from the heap instead of being mapped, zeroed and unmapped again
// for every frame drawn.
constexpr int STEADY_MMAP_THRESHOLD = 32 * 1024 * 1024;
// What the heap keeps on top while the window draws: the few buffers of a
// frame, so they are not handed back between two frames.
constexpr int STEADY_TRIM_THRESHOLD = 32 * 1024 * 1024;
#endif
// A window that has drawn nothing for this long gives the buffers back.
constexpr gint64 IDLE_BEFORE_TRIM_US = 3 * G_USEC_PER_SEC;

void return_large_blocks_to_the_system() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, START_UP_MMAP_THRESHOLD);
#endif
}

void trim_heap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

gboolean trim_when_due(GSource* timer, GSourceFunc, gpointer) noexcept {
  guard_c_callback("the idle heap trim", [&] {
    g_source_set_ready_time(timer, -1);
    trim_heap();
  });
  return G_SOURCE_CONTINUE;
}

GSourceFuncs idle_trim_funcs = {nullptr, nullptr, trim_when_due, nullptr, nullptr, nullptr};

// Each frame puts the trim off again.
void on_after_paint(GdkFrameClock*, gpointer timer) noexcept {
  guard_c_callback("putting the heap trim off", [&] {
    g_source_set_ready_time(static_cast<GSource*>(timer),
                            g_get_monotonic_time() + IDLE_BEFORE_TRIM_US);
  });
}

GSource* attached_trim_timer() {
  GSource* timer = g_source_new(&idle_trim_funcs, sizeof(GSource));
  g_source_set_name(timer, "heap trim once idle");
  g_source_attach(timer, nullptr);
  return timer;
}

}  // namespace

void IdleHeapTrim::SourceDestroy::operator()(GSource* source) const {
  g_source_destroy(source);
  g_source_unref(source);
}

IdleHeapTrim::IdleHeapTrim(GdkFrameClock* clock)
    : timer_(attached_trim_timer()),
      after_paint_(clock, "after-paint", G_CALLBACK(on_after_paint), timer_.get()) {}

std::unique_ptr<IdleHeapTrim> keep_frame_buffers_in_the_heap(GtkWidget* widget) {
  trim_heap();
  GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
  if (!clock) return nullptr;
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, STEADY_MMAP_THRESHOLD);
  mallopt(M_TRIM_THRESHOLD, STEADY_TRIM_THRESHOLD);
#endif
  return std::make_unique<IdleHeapTrim>(clock);
}

}  // namespace quillmere::platform::gtk

// The executable's preinit array runs before every shared library's
// initialisers. GLib, GTK and the engine allocate from their first moment,
// and each large block freed under the dynamic threshold raises it for good,
// so a mallopt in main comes too late for part of the heap. The backend's
// target links with --undefined=quillmere_heap_tuning, which pulls this
// object out of the static library into every program that uses it.
extern "C" [[gnu::used, gnu::section(".preinit_array")]] void (*const quillmere_heap_tuning)() =
    quillmere::platform::gtk::return_large_blocks_to_the_system;
