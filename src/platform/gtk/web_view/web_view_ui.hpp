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

// Allows `request`, or denies it.
void decide_permission(WebKitPermissionRequest* request, bool allowed);

// Asks `question` about `request` of a page in `view` as a page question
// (page_question.hpp), Allow accepting and Deny (the default) refusing;
// allows the request on Allow and denies it on anything else, then tells
// `answered`, if given, what the user did.
void ask_site_permission(WebKitWebView* view, WebKitPermissionRequest* request,
                         const permissions::PermissionQuestion& question,
                         std::move_only_function<void(PageAnswer answer)> answered = {});

}  // namespace quillmere::platform::gtk
