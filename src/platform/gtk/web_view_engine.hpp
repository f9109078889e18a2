// Builds a WebKitWebView from the portable settings: its network session,
// user scripts, "ipc" channel and UI handlers. GTK-only.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <string>

#include "web/web_view_settings.hpp"

namespace quillmere::platform::gtk {

// Receives each string posted on the channel, as an owned UTF-8 copy.
using MessageSink = std::function<void(std::string message)>;

// A new, floating WebKitWebView that has not started loading. `sink` must
// outlive the view.
WebKitWebView* create_web_view(const web::WebViewSettings& settings,
                               const web::WebViewOptions& options, const MessageSink& sink);

}  // namespace quillmere::platform::gtk
