// The view's one "decide-policy" handler, and who makes which decision: a
// response the view cannot show is downloaded (downloads.hpp); a navigation
// in any frame goes to `own_page` first, then, like a navigation to a new
// window, to the navigation filter (web_view_schemes.hpp). A decision none
// of them takes goes on to the engine.
#pragma once

#include <webkit/webkit.h>

#include <functional>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/web_view.hpp"

namespace quillmere::platform::gtk {

struct ViewPolicy {
  // True when it took the navigation (WebView::show_page's reload).
  std::move_only_function<bool(WebKitNavigationPolicyDecision* decision)> own_page;
  // An empty one takes none.
  NavigationFilter navigation_filter;
};

// `policy` must outlive the connection.
[[nodiscard]] SignalConnection connect_view_policy(WebKitWebView* view, ViewPolicy& policy);

}  // namespace quillmere::platform::gtk
