#include "platform/gtk/web_view/web_process_memory.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "process/memory_limit.hpp"
#include "process/process_tree.hpp"

namespace quillmere::platform::gtk {

namespace {

// The engine never ends a web process by default (a kill threshold of 0): it
// only releases caches at a third and a half of the limit. At the limit
// itself the process goes.
constexpr double KILL_AT_FRACTION_OF_LIMIT = 1.0;

// The engine's web process, a descendant of this process under bubblewrap.
constexpr const char* WEB_PROCESS_PROGRAM = "WebKitWebProcess";

}  // namespace

std::uint64_t web_process_memory_limit(std::optional<unsigned> limit_mib) {
  if (limit_mib) return *limit_mib * process::MIB;
  return process::default_web_process_limit(process::physical_memory_bytes());
}

WebKitWebContext* memory_limited_web_context(std::uint64_t limit_bytes) {
  const WebKitMemoryPressureSettingsPtr memory(webkit_memory_pressure_settings_new());
  webkit_memory_pressure_settings_set_memory_limit(
      memory.get(), static_cast<guint>(std::max<std::uint64_t>(limit_bytes / process::MIB, 1)));
  webkit_memory_pressure_settings_set_kill_threshold(memory.get(), KILL_AT_FRACTION_OF_LIMIT);
  return WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", memory.get(), nullptr));
}

WebProcessMemoryWatch::WebProcessMemoryWatch(WebKitWebView* view, std::uint64_t limit_bytes)
    : view_(view), limit_(limit_bytes) {
  look();
}

WebProcessMemoryWatch::~WebProcessMemoryWatch() {
  if (source_) g_source_remove(source_);
}

bool WebProcessMemoryWatch::take_ended_for_memory() {
  return std::exchange(ended_for_memory_, false);
}

gboolean WebProcessMemoryWatch::on_look(gpointer watch) noexcept {
  auto* self = static_cast<WebProcessMemoryWatch*>(watch);
  self->source_ = 0;
  guard_c_callback("the web process's memory watch", [&] { self->look(); });
  return G_SOURCE_REMOVE;
}

void WebProcessMemoryWatch::look() {
  if (watched_.empty()) {
    for (pid_t pid : process::descendants_running(getpid(), WEB_PROCESS_PROGRAM)) {
      if (auto size = process::ResidentSize::open(pid)) watched_.push_back(std::move(*size));
    }
  }
  std::uint64_t largest = 0;
  pid_t largest_pid = 0;
  bool one_ended = false;
  for (const process::ResidentSize& size : watched_) {
    const auto bytes = size.bytes();
    one_ended = one_ended || !bytes;
    if (bytes && *bytes > largest) {
      largest = *bytes;
      largest_pid = size.pid();
    }
  }
  // A new web process takes the place of one that ended.
  if (one_ended) watched_.clear();

  if (largest >= limit_) {
    if (largest_pid == ending_) {
      // Still there after the view ended its process: not the view's, so
      // it goes without the engine.
      kill(largest_pid, SIGKILL);
    } else {
      ending_ = largest_pid;
      ended_for_memory_ = true;
      webkit_web_view_terminate_web_process(view_);
    }
  }
  const gint64 now_us = g_get_monotonic_time();
  const gint64 elapsed_us = std::max<gint64>(now_us - last_look_us_, 1);
  const std::uint64_t growth =
      largest > last_resident_ ? (largest - last_resident_) * G_USEC_PER_SEC / elapsed_us : 0;
  last_resident_ = largest;
  last_look_us_ = now_us;
  const auto next = process::next_look_after(largest, limit_, growth);
  source_ = g_timeout_add(static_cast<guint>(next.count()), on_look, this);
}

}  // namespace quillmere::platform::gtk
