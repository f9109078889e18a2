// The network session of the web view: persistent website data under the
// application's XDG directories, and no downloads.
#pragma once

#include <webkit/webkit.h>

#include "platform/web_view_settings.hpp"

namespace quillmere::platform::gtk {

// Cookies (in an SQLite file), local storage and the cache live in
// g_get_user_data_dir() and g_get_user_cache_dir(), in a folder named after
// the application id, so they survive restarts. A new reference.
WebKitNetworkSession* persistent_network_session(const WebViewOptions& options);

}  // namespace quillmere::platform::gtk
