// The network session of the web view: persistent website data under the
// application's XDG directories.
#pragma once

#include <webkit/webkit.h>

#include <string>

#include "platform/web_engine.hpp"
#include "platform/website_data.hpp"

namespace quillmere::platform::gtk {

// g_get_user_data_dir() and g_get_user_cache_dir(), each with a folder
// named after the application id: two apps never share cookies or local
// storage.
WebsiteDataFolders website_data_folders(const std::string& application_id);

// Cookies (in an SQLite file), local storage and the cache in `folders`, so
// they survive restarts, when `keep_data`; otherwise everything in memory,
// writing nothing. A new reference.
WebKitNetworkSession* network_session(const WebsiteDataFolders& folders, bool keep_data);

// The engine's proxy, when it has one.
void apply_network_settings(WebKitNetworkSession* session, const NetworkSettings& settings);

}  // namespace quillmere::platform::gtk
