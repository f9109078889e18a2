/*
 * Answers WebKit's policy questions for a view through one signal handler, which sorts them by
 * type and offers them to the callbacks in ViewPolicy or to the download code. The result tells
 * WebKit whether the decision has been handled here.
 */
#include "platform/gtk/web_view/web_view_policy.hpp"

#include "platform/gtk/desktop/downloads.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/web_view/web_view_schemes.hpp"

namespace quillmere::platform::gtk {

namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) noexcept {
  return guard_c_callback("a policy decision", [&]() -> gboolean {
    auto& policy = *static_cast<ViewPolicy*>(data);
    switch (type) {
      case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        // Once `own_page` has taken a navigation the filter is not asked, so the same decision is
        // not put to both.
        return (policy.own_page && policy.own_page(navigation)) ||
               filter_navigation(policy.navigation_filter, navigation);
      }
      case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        return filter_navigation(policy.navigation_filter,
                                 WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
        return download_unshowable(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    }
    // A type outside the three cases is left to WebKit's default.
    return FALSE;
  });
}

}  // namespace

SignalConnection connect_view_policy(WebKitWebView* view, ViewPolicy& policy) {
  return SignalConnection(view, "decide-policy", G_CALLBACK(on_decide_policy), &policy);
}

}  // namespace quillmere::platform::gtk
