#include "platform/gtk/web_view_network.hpp"

#include <filesystem>

#include "platform/gtk/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

constexpr const char* COOKIE_FILE = "cookies.sqlite";

// Whatever path a download takes (an unsupported response, a download link,
// a blob), it ends before anything is written.
void on_download_started(WebKitNetworkSession*, WebKitDownload* download, gpointer) noexcept {
  webkit_download_cancel(download);
}

void use_proxy(WebKitNetworkSession* session, const std::string& proxy) {
  WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
  webkit_network_session_set_proxy_settings(session, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
  webkit_network_proxy_settings_free(settings);
}

std::optional<storage::FolderProblem> website_data_problem(const std::string& folder) {
  if (auto problem =
          storage::check_data_folder(std::filesystem::path(g_get_user_data_dir()) / folder)) {
    return problem;
  }
  return storage::check_data_folder(std::filesystem::path(g_get_user_cache_dir()) / folder);
}

WebKitNetworkSession* persistent_session(const std::string& folder) {
  GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), folder.c_str(), nullptr));
  GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), folder.c_str(), nullptr));
  WebKitNetworkSession* session = webkit_network_session_new(data_dir.get(), cache_dir.get());
  // Without a file of their own cookies live in memory and a restart loses
  // every sign-in.
  GCharPtr cookie_file(g_build_filename(data_dir.get(), COOKIE_FILE, nullptr));
  webkit_cookie_manager_set_persistent_storage(webkit_network_session_get_cookie_manager(session),
                                               cookie_file.get(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return session;
}

}  // namespace

WebKitNetworkSession* network_session(const std::string& application_id,
                                      std::optional<storage::FolderProblem>& problem) {
  // One folder per application id, which is the document's identifier: two
  // apps never share cookies or local storage.
  problem = website_data_problem(application_id);
  WebKitNetworkSession* session =
      problem ? webkit_network_session_new_ephemeral() : persistent_session(application_id);
  g_signal_connect(session, "download-started", G_CALLBACK(on_download_started), nullptr);
  return session;
}

void apply_network_options(WebKitNetworkSession* session, const WebViewOptions& options) {
  if (options.http_proxy) use_proxy(session, *options.http_proxy);
}

}  // namespace quillmere::platform::gtk
