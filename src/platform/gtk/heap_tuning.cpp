#include "platform/gtk/heap_tuning.hpp"

#include "platform/gtk/c_callback.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillmere::platform::gtk {
namespace {

void return_large_blocks_to_the_system() {
#if defined(__GLIBC__)
  // glibc's initial threshold; setting it turns the dynamic adjustment off.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) noexcept {
  guard_c_callback("the first load's end", [&] {
    if (event != WEBKIT_LOAD_FINISHED) return;
    g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_load_changed),
                                         nullptr);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  });
}

}  // namespace

void give_back_start_up_heap(WebKitWebView* view) {
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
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
