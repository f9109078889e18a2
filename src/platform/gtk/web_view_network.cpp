/*
 * Chooses the network session for a web view by checking the website-data folders first. An
 * unusable result gives an ephemeral session; otherwise the same application id names a folder
 * under both the user's data and cache roots, and cookies are set to persist there. The findings
 * stay in the caller's object either way. Proxy options come later and separately, applied to a
 * session that already exists.
 */
#include "platform/gtk/web_view_network.hpp"

#include <chrono>
#include <filesystem>

#include "platform/gtk/gobject_ptr.hpp"
#include "storage/engine_stores.hpp"

namespace quillmere::platform::gtk {

namespace {

void use_proxy(WebKitNetworkSession* session, const std::string& proxy) {
  // The null argument lists no hosts to reach directly, so no address is exempt from the proxy.
  WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
  webkit_network_session_set_proxy_settings(session, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
  // The session keeps its own copy, so this one is freed here.
  webkit_network_proxy_settings_free(settings);
}

WebKitNetworkSession* persistent_session(const std::string& folder) {
  GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), folder.c_str(), nullptr));
  // The folder must be the one network_session checked, or the findings would describe a different
  // place.
  GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), folder.c_str(), nullptr));
  WebKitNetworkSession* session = webkit_network_session_new(data_dir.get(), cache_dir.get());
  // Without a file of their own cookies live in memory and a restart loses
  // every sign-in.
  const std::string cookie_name(storage::COOKIE_DATABASE);
  GCharPtr cookie_file(g_build_filename(data_dir.get(), cookie_name.c_str(), nullptr));
  webkit_cookie_manager_set_persistent_storage(webkit_network_session_get_cookie_manager(session),
                                               cookie_file.get(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return session;
}

}  // namespace

WebKitNetworkSession* network_session(const std::string& application_id,
                                      storage::WebsiteDataCheck& check) {
  // One folder per application id, which is the document's identifier: two
  // apps never share cookies or local storage.
  check =
      storage::check_website_data(std::filesystem::path(g_get_user_data_dir()) / application_id,
                                  std::filesystem::path(g_get_user_cache_dir()) / application_id,
                                  std::chrono::system_clock::now());
  return check.unusable ? webkit_network_session_new_ephemeral()
                        : persistent_session(application_id);
}

void apply_network_options(WebKitNetworkSession* session, const WebViewOptions& options) {
  // Without a proxy option the session's proxy mode stays untouched.
  if (options.http_proxy) use_proxy(session, *options.http_proxy);
}

}  // namespace quillmere::platform::gtk
