// Builds a WebKitWebView from the portable settings: its network session,
// user scripts, "ipc" channel and UI handlers. GTK-only.
#pragma once

#include <webkit/webkit.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/signal_connection.hpp"
#include "platform/gtk/web_notifications.hpp"
#include "platform/web_view.hpp"
#include "storage/website_data_check.hpp"

namespace quillmere::platform::gtk {

// A new, floating WebKitWebView whose web process starts now. The web
// process takes longer to start than anything else before the first page
// request, so start-up asks for it as soon as the toolkit is up and builds
// the window meanwhile. It has the engine's default settings and no user
// content until configure_web_view.
struct StartedWebView {
  GObjectPtr<WebKitWebView> view;
  // What was found in the website-data folders (network_session).
  storage::WebsiteDataCheck website_data;
  // The memory limit of its web processes in bytes (web_process_memory.hpp).
  std::uint64_t memory_limit = 0;
  // The answers to its notification permission requests, which its web
  // processes get as they start.
  std::unique_ptr<WebNotifications> notifications;
};
// Its web processes run under `memory_limit_mib`, or the machine's default.
StartedWebView start_web_view(const std::string& application_id,
                              std::optional<unsigned> memory_limit_mib = std::nullopt);

// Gives a view from start_web_view, before its first load, the settings,
// user scripts, message channel and UI handlers.
void configure_web_view(WebKitWebView* view, const WebViewSettings& settings,
                        const WebViewOptions& options);

// Hands every string posted on the channel to `sink` while the connection
// lives; `sink` must outlive it.
[[nodiscard]] SignalConnection connect_message_sink(WebKitWebView* view,
                                                    const WebViewSettings& settings,
                                                    MessageSink& sink);

}  // namespace quillmere::platform::gtk
