// How the web view answers its page's requests for UI: new windows, file
// choosers and camera or microphone access. Script dialogs, notifications and
// policy decisions have their own files (script_dialogs.hpp,
// web_notifications.hpp, web_view_policy.hpp).
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

[[nodiscard]] std::vector<SignalConnection> connect_ui_handlers(WebKitWebView* view);

// The serialized origin of `uri` ("https://notes.example.com"); none for an
// address without one.
std::optional<std::string> page_origin(const char* uri);

// Asks `question` about a site in a dialog of the view's window with Deny
// (the default) and Allow; `answer` gets GTK_RESPONSE_ACCEPT for Allow,
// GTK_RESPONSE_REJECT for Deny, anything else when the user chose neither.
void ask_site_permission(WebKitWebView* view, const std::string& question,
                         std::move_only_function<void(int response)> answer);

}  // namespace quillmere::platform::gtk
