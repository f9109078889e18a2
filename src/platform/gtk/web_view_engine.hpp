// Builds a WebKitWebView from the portable settings: its network session,
// user scripts, "ipc" channel and UI handlers. GTK-only.
#pragma once

#include <webkit/webkit.h>

#include "platform/gtk/signal_connection.hpp"
#include "platform/web_view.hpp"

namespace quillmere::platform::gtk {

// A new, floating WebKitWebView that has not started loading, with the
// message channel registered.
WebKitWebView* create_web_view(const WebViewSettings& settings, const WebViewOptions& options);

// Hands every string posted on the channel to `sink` while the connection
// lives; `sink` must outlive it.
SignalConnection connect_message_sink(WebKitWebView* view, const WebViewSettings& settings,
                                      MessageSink& sink);

}  // namespace quillmere::platform::gtk
