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

#include "permissions/permission_questions.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/page_question.hpp"

namespace quillmere::platform::gtk {

[[nodiscard]] std::vector<SignalConnection> connect_ui_handlers(WebKitWebView* view);

// The serialized origin of `uri` ("https://notes.example.com"); none for an
// address without one.
std::optional<std::string> page_origin(const char* uri);

// Asks `question` about a site as a page question (page_question.hpp):
// Allow accepts, Deny (the default) refuses.
void ask_site_permission(WebKitWebView* view, const permissions::PermissionQuestion& question,
                         std::move_only_function<void(PageAnswer answer)> answer);

}  // namespace quillmere::platform::gtk
