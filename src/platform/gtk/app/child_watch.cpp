/*
 * Moves the callback to the heap and lends it to a GLib child watch, which passes it the raw wait
 * status.
 */
#include "platform/gtk/app/child_watch.hpp"

#include <glib.h>

#include <utility>

#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform::gtk {
namespace {

using Ended = std::move_only_function<void(int wait_status)>;

void on_child_exit(GPid child, gint wait_status, gpointer ended) noexcept {
  g_spawn_close_pid(child);
  guard_c_callback("a child's end", [&] { (*static_cast<Ended*>(ended))(wait_status); });
}

void free_ended(gpointer ended) noexcept { delete static_cast<Ended*>(ended); }

}  // namespace

void watch_child(pid_t child, Ended ended) {
  // GLib does the reaping, so nothing else may wait on this pid; free_ended deletes the callback
  // once the source goes.
  g_child_watch_add_full(G_PRIORITY_DEFAULT, child, on_child_exit, new Ended(std::move(ended)),
                         free_ended);
}

}  // namespace quillmere::platform::gtk
