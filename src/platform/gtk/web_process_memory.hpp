// The engine's memory limit for the web process: a page that allocates
// without end is stopped by the engine, and the view recovers from it, before
// the kernel's out-of-memory killer picks a victim on the whole desktop.
#pragma once

#include <webkit/webkit.h>

#include <optional>

namespace quillmere::platform::gtk {

// A new web context whose web processes the engine ends when their memory
// footprint reaches the limit: `limit_mib`, or the engine's own (the
// machine's RAM, at most 3 GB). The view hears of it as an ended web
// process. A new reference.
WebKitWebContext* memory_limited_web_context(std::optional<unsigned> limit_mib);

}  // namespace quillmere::platform::gtk
