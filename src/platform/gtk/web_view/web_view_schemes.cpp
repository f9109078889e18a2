/*
 * Finds the desktop application that opens a scheme, and lets a filter stop a navigation by its
 * address. The two functions share no state.
 */
#include "platform/gtk/web_view/web_view_schemes.hpp"

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/scheme_handler.hpp"

namespace quillmere::platform {

// GIO's default handler for x-scheme-handler/<scheme>.
std::optional<std::string> scheme_handler_name(const std::string& scheme) {
  auto handler = gtk::adopt(g_app_info_get_default_for_uri_scheme(scheme.c_str()));
  if (!handler) return std::nullopt;
  // Copied because GIO's string belongs to `handler`, which is released on return.
  return std::string(g_app_info_get_display_name(handler.get()));
}

}  // namespace quillmere::platform

namespace quillmere::platform::gtk {

bool filter_navigation(NavigationFilter& filter, WebKitNavigationPolicyDecision* decision) {
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(decision);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // The filter runs last, so it is called only when it is set and there is an address.
  if (!filter || !uri || !filter(uri)) return false;
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  return true;
}

}  // namespace quillmere::platform::gtk
