// The portable settings given to a started view: its engine settings, user
// scripts and "ipc" channel. GTK-only.
#pragma once

#include <webkit/webkit.h>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/web_view.hpp"

namespace quillmere::platform::gtk {

// Gives a view from take_view_engine, before its first load, the settings,
// user scripts and message channel.
void configure_web_view(WebKitWebView* view, const WebViewSettings& settings,
                        const WebViewOptions& options);

// Hands every string posted on the channel to `sink` while the connection
// lives; `sink` must outlive it.
[[nodiscard]] SignalConnection connect_message_sink(WebKitWebView* view,
                                                    const WebViewSettings& settings,
                                                    MessageSink& sink);

}  // namespace quillmere::platform::gtk
