// The web process's memory limit: a page that allocates without end is
// stopped, and the view recovers from it, before the kernel's out-of-memory
// killer picks a victim on the whole desktop.
//
// The engine checks its own limit by reading all of a web process's smaps
// every 30 s, so a fast page reached gigabytes before it acted, and checking
// that way more often costs idle CPU. The watch here reads the process's
// resident size instead, one small read, as often as a fast page needs,
// and ends the process at the limit. The engine keeps its check at the same
// limit, which also sets when it releases its caches.
#pragma once

#include <glib.h>
#include <webkit/webkit.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "process/resident_size.hpp"

namespace quillmere::platform::gtk {

// The limit in bytes: `limit_mib`, or the machine's default
// (process::default_web_process_limit).
std::uint64_t web_process_memory_limit(std::optional<unsigned> limit_mib);

// A new web context whose web processes the engine ends when their memory
// footprint reaches `limit_bytes`. The view hears of it as an ended web
// process. A new reference.
WebKitWebContext* memory_limited_web_context(std::uint64_t limit_bytes);

// Ends the web process of a view once its resident size reaches the limit;
// the view then hears of its web process terminated by the API.
class WebProcessMemoryWatch {
 public:
  // `view` is borrowed and must outlive the watch.
  WebProcessMemoryWatch(WebKitWebView* view, std::uint64_t limit_bytes);
  WebProcessMemoryWatch(const WebProcessMemoryWatch&) = delete;
  WebProcessMemoryWatch& operator=(const WebProcessMemoryWatch&) = delete;
  ~WebProcessMemoryWatch();

  // The view may show its pages in another web process from now on (a load
  // was committed): the next look finds the processes again.
  void find_processes_again() { watched_.clear(); }
  // Whether the web process the view just lost was ended here; true once
  // per process ended.
  bool take_ended_for_memory();

 private:
  static gboolean on_look(gpointer watch) noexcept;
  void look();

  // Borrowed.
  WebKitWebView* view_;
  std::uint64_t limit_;
  std::vector<process::ResidentSize> watched_;
  std::uint64_t last_resident_ = 0;
  gint64 last_look_us_ = 0;
  // The process the view was asked to end, and whether the view has yet to
  // hear of it.
  pid_t ending_ = 0;
  bool ended_for_memory_ = false;
  guint source_ = 0;
};

}  // namespace quillmere::platform::gtk
