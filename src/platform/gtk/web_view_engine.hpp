// Builds a WebKitWebView from the portable settings: its network session,
// user scripts, "ipc" channel and UI handlers. GTK-only.
#pragma once

#include <webkit/webkit.h>

#include "platform/web_view.hpp"

namespace quillmere::platform::gtk {

// A new, floating WebKitWebView that has not started loading. `sink` must
// outlive the view.
WebKitWebView* create_web_view(const WebViewSettings& settings, const WebViewOptions& options,
                               const MessageSink& sink);

}  // namespace quillmere::platform::gtk
