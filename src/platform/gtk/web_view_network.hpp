// The network session of the web view: persistent website data under the
// application's XDG directories, and no downloads.
#pragma once

#include <webkit/webkit.h>

#include <string>

#include "platform/web_view_settings.hpp"

namespace quillmere::platform::gtk {

// Cookies (in an SQLite file), local storage and the cache live in
// g_get_user_data_dir() and g_get_user_cache_dir(), in a folder named after
// the application id, so they survive restarts. A new reference.
WebKitNetworkSession* persistent_network_session(const std::string& application_id);

// The test app's proxy, when it asks for one.
void apply_network_options(WebKitNetworkSession* session, const WebViewOptions& options);

}  // namespace quillmere::platform::gtk
