/*
 * Stops navigations that a filter claims, and asks the user before a link goes to another
 * application. The two functions share no state: the filter's answer is immediate and settles the
 * policy decision, while the question's answer arrives later through a callback. The dialog's
 * wording and buttons depend on whether the desktop has a handler for the scheme.
 */
#include "platform/gtk/web_view_schemes.hpp"

#include <optional>
#include <utility>

#include "platform/gtk/dialog_text.hpp"
#include "platform/gtk/dialog_window.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

// The application the desktop opens `scheme` addresses with (GIO's default
// handler for x-scheme-handler/<scheme>), by the name it shows.
std::optional<std::string> desktop_handler(const std::string& scheme) {
  // Null when no application is registered for the scheme, which the dialog reports instead of
  // offering to open the link.
  auto handler = adopt(g_app_info_get_default_for_uri_scheme(scheme.c_str()));
  if (!handler) return std::nullopt;
  return std::string(g_app_info_get_display_name(handler.get()));
}

}  // namespace

bool filter_navigation(NavigationFilter& filter, WebKitNavigationPolicyDecision* decision) {
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(decision);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // An empty filter or a missing address takes nothing, and both are tested before the call
  // because the filter may only be called when set.
  if (!filter || !uri || !filter(uri)) return false;
  // Ignoring the decision cancels the navigation; the true result then has to reach WebKit so that
  // its default handling does not run.
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  return true;
}

void ask_to_hand_over(WebKitWebView* view, const std::string& scheme,
                      std::move_only_function<void(bool accepted)> answer) {
  const std::string host = page_host(webkit_web_view_get_uri(view));
  // For the scheme "mailto" this is “mailto:” link, and the title without a handler appends an
  // "s": No application opens “mailto:” links.
  const std::string link = "“" + scheme + ":” link";
  const std::optional<std::string> handler = desktop_handler(scheme);
  GtkWindow* window = GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view)));
  GtkMessageDialog* dialog =
      handler ? new_message_dialog(window, "Open this link with " + *handler + "?",
                                   host + " wants to open a " + link + ".")
              : new_message_dialog(window, "No application opens " + link + "s",
                                   host + " wants to open a " + link +
                                       ", but no application on this computer is set up for it.");
  // Without a handler this is the sole button added here, so it reads Close: there is nothing to
  // cancel.
  GtkWidget* cancel = gtk_dialog_add_button(GTK_DIALOG(dialog), handler ? "_Cancel" : "_Close",
                                            GTK_RESPONSE_CANCEL);
  if (handler) gtk_dialog_add_button(GTK_DIALOG(dialog), "_Open", GTK_RESPONSE_OK);
  // Handing an address to another program is the user's decision, not Return's.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  // Every response except OK counts as a refusal. The lambda is mutable because calling the
  // moved-in answer needs non-const access.
  ask(dialog, cancel,
      [answer = std::move(answer)](int response) mutable { answer(response == GTK_RESPONSE_OK); });
}

}  // namespace quillmere::platform::gtk
