// The GTK pieces of a platform::WebView, for the backend's other files.
#pragma once

#include <webkit/webkit.h>

#include "platform/gtk/web_view/find_bar.hpp"
#include "platform/web_view.hpp"

namespace quillmere::platform::gtk {

struct WebViewParts {
  // Both borrowed from `view`, which keeps them until it goes.
  WebKitWebView* engine_view;
  FindBar& find_bar;
};

WebViewParts parts_of(WebView& view);

}  // namespace quillmere::platform::gtk
