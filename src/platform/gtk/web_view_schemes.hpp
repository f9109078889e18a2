// Navigations to schemes the view does not show, and the question before
// one is handed to the desktop.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <string>

#include "platform/gtk/signal_connection.hpp"
#include "platform/web_view.hpp"

namespace quillmere::platform::gtk {

// Puts every navigation the view's pages start, in any frame or for a new
// window, to `filter` first; one it takes goes no further. `filter` must
// outlive the connection.
[[nodiscard]] SignalConnection connect_navigation_filter(WebKitWebView* view,
                                                         NavigationFilter& filter);

// See WebView::ask_to_hand_over.
void ask_to_hand_over(WebKitWebView* view, const std::string& scheme,
                      std::move_only_function<void(bool accepted)> answer);

}  // namespace quillmere::platform::gtk
