/*
 * Runs work once on a later pass of the main loop, from a GLib idle source.
 */
#include "platform/main_queue.hpp"

#include <glib.h>

#include <utility>

#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform {
namespace {

using Work = std::move_only_function<void()>;

gboolean on_idle_work(gpointer work) noexcept {
  return gtk::guard_c_callback("work queued on the main loop", [&]() -> gboolean {
    (*static_cast<Work*>(work))();
    return G_SOURCE_REMOVE;
  });
}

void free_work(gpointer work) noexcept { delete static_cast<Work*>(work); }

}  // namespace

void queue_on_main_loop(Work work) {
  // The source owns the heap copy: free_work deletes it when the source is destroyed, whether or
  // not it ran.
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, on_idle_work, new Work(std::move(work)), free_work);
}

}  // namespace quillmere::platform
