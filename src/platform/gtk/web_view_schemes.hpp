// Navigations to schemes the view does not show, and the question before
// one is handed to the desktop.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <string>

#include "platform/web_view.hpp"

namespace quillmere::platform::gtk {

// Puts a navigation the view's pages start, in any frame or for a new
// window, to `filter`; one it takes goes no further. True when it took it.
bool filter_navigation(NavigationFilter& filter, WebKitNavigationPolicyDecision* decision);

// See WebView::ask_to_hand_over.
void ask_to_hand_over(WebKitWebView* view, const std::string& scheme,
                      std::move_only_function<void(bool accepted)> answer);

}  // namespace quillmere::platform::gtk
