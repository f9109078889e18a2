#include "platform/gtk/web_view_network.hpp"

#include "platform/gtk/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

constexpr const char* DATA_FOLDER = "quillmere";

// Whatever path a download takes (an unsupported response, a download link,
// a blob), it ends before anything is written.
void cancel_download(WebKitNetworkSession*, WebKitDownload* download, gpointer) {
  webkit_download_cancel(download);
}

void use_proxy(WebKitNetworkSession* session, const std::string& proxy) {
  WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
  webkit_network_session_set_proxy_settings(session, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
  webkit_network_proxy_settings_free(settings);
}

}  // namespace

WebKitNetworkSession* persistent_network_session(const WebViewOptions& options) {
  GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), DATA_FOLDER, nullptr));
  GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), DATA_FOLDER, nullptr));
  WebKitNetworkSession* session = webkit_network_session_new(data_dir.get(), cache_dir.get());
  g_signal_connect(session, "download-started", G_CALLBACK(cancel_download), nullptr);
  if (options.http_proxy) use_proxy(session, *options.http_proxy);
  return session;
}

}  // namespace quillmere::platform::gtk
