// Navigations to schemes the view does not show, and the desktop's
// applications for them (platform/scheme_handler.hpp).
#pragma once

#include <webkit/webkit.h>

#include "platform/web_view.hpp"

namespace quillmere::platform::gtk {

// Puts a navigation the view's pages start, in any frame or for a new
// window, to `filter`; one it takes goes no further. True when it took it.
bool filter_navigation(NavigationFilter& filter, WebKitNavigationPolicyDecision* decision);

}  // namespace quillmere::platform::gtk
