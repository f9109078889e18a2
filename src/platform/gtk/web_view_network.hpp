// The network session of the web view: persistent website data under the
// application's XDG directories.
#pragma once

#include <webkit/webkit.h>

#include <string>

#include "platform/web_view_settings.hpp"
#include "storage/website_data_check.hpp"

namespace quillmere::platform::gtk {

// Cookies (in an SQLite file), local storage and the cache live in
// g_get_user_data_dir() and g_get_user_cache_dir(), in a folder named after
// the application id, so they survive restarts. Folders the engine cannot use
// would lose what pages store, or stop the program in the engine's sandbox,
// so they are checked first (check_website_data, whose findings go into
// `check`): if one is unusable, the session keeps everything in memory,
// writing nothing. A new reference.
WebKitNetworkSession* network_session(const std::string& application_id,
                                      storage::WebsiteDataCheck& check);

// The test app's proxy, when it asks for one.
void apply_network_options(WebKitNetworkSession* session, const WebViewOptions& options);

}  // namespace quillmere::platform::gtk
