/*
 * Builds the WebKit network session a web view loads through and routes it over a proxy when one
 * is set. Folders derived from the application id go into the session's creation, which stores
 * website data there or keeps it all in memory. The proxy is applied to a finished session, so it
 * works the same for both kinds.
 */
#include "platform/gtk/web_view/web_view_network.hpp"

#include "platform/gtk/desktop/engine_stores.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

void use_proxy(WebKitNetworkSession* session, const std::string& proxy) {
  const WebKitNetworkProxySettingsPtr settings(
      webkit_network_proxy_settings_new(proxy.c_str(), nullptr));
  // Custom mode replaces the desktop's own proxy settings for this session; the null host list
  // above means that no host bypasses the proxy.
  webkit_network_session_set_proxy_settings(session, WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                            settings.get());
}

WebKitNetworkSession* persistent_session(const WebsiteDataFolders& folders) {
  WebKitNetworkSession* session =
      webkit_network_session_new(folders.data.c_str(), folders.cache.c_str());
  // Without a file of their own cookies live in memory and a restart loses
  // every sign-in.
  const std::string cookie_name(COOKIE_DATABASE);
  GCharPtr cookie_file(g_build_filename(folders.data.c_str(), cookie_name.c_str(), nullptr));
  webkit_cookie_manager_set_persistent_storage(webkit_network_session_get_cookie_manager(session),
                                               cookie_file.get(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return session;
}

}  // namespace

WebsiteDataFolders website_data_folders(const std::string& application_id) {
  return {.data = std::filesystem::path(g_get_user_data_dir()) / application_id,
          .cache = std::filesystem::path(g_get_user_cache_dir()) / application_id};
}

WebKitNetworkSession* network_session(const WebsiteDataFolders& folders, bool keep_data) {
  // The in-memory session ignores `folders`.
  return keep_data ? persistent_session(folders) : webkit_network_session_new_ephemeral();
}

void apply_network_settings(WebKitNetworkSession* session, const NetworkSettings& settings) {
  if (settings.http_proxy) use_proxy(session, *settings.http_proxy);
}

}  // namespace quillmere::platform::gtk
