// The network session of the web view: persistent website data under the
// application's XDG directories, and no downloads.
#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>

#include "platform/web_view_settings.hpp"
#include "storage/data_folder_check.hpp"

namespace quillmere::platform::gtk {

// Cookies (in an SQLite file), local storage and the cache live in
// g_get_user_data_dir() and g_get_user_cache_dir(), in a folder named after
// the application id, so they survive restarts. Folders the engine cannot use
// would lose what pages store, or stop the program in the engine's sandbox,
// so they are checked first: if one is unusable, `problem` says why and the
// session keeps everything in memory, writing nothing. A new reference.
WebKitNetworkSession* network_session(const std::string& application_id,
                                      std::optional<storage::FolderProblem>& problem);

// The test app's proxy, when it asks for one.
void apply_network_options(WebKitNetworkSession* session, const WebViewOptions& options);

}  // namespace quillmere::platform::gtk
