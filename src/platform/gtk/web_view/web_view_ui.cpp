/*
 * Answers what a page asks of the user: new windows are refused, while file inputs and capture
 * requests become questions in the view's window. Those two answers arrive through callbacks, so
 * each signal handler returns TRUE to claim the request and the callback, holding its own
 * reference, settles it. Permission answers run through ask_site_permission and decide_permission,
 * which other code can also use for its own requests.
 */
#include "platform/gtk/web_view/web_view_ui.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "permissions/permission_questions.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/web_view/file_choice.hpp"
#include "platform/gtk/web_view/page_question.hpp"

namespace quillmere::platform::gtk {

namespace {

// window.open and links to new windows open nothing.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) noexcept {
  // A null widget tells WebKit that no view was made, so the page's window.open gets no window.
  return guard_c_callback("a new window's request", []() -> GtkWidget* { return nullptr; });
}

GtkWindow* window_of(WebKitWebView* view) {
  return GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view)));
}

// No file-type filter: the input's accepted types do not restrict the choice.
// WebKitGTK's request does not tell whether the input takes folders, so the
// chooser always picks files.
gboolean on_run_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request,
                             gpointer) noexcept {
  return guard_c_callback("a file input", [&]() -> gboolean {
    // The lambda keeps its own reference because the request must outlive this signal, until the
    // user has chosen.
    choose_files_to_open(window_of(view), webkit_file_chooser_request_get_select_multiple(request),
                         [request = retain(request)](auto paths) {
                           // No paths means no choice was made; cancelling still settles the
                           // request, so the page's input is not left waiting.
                           if (!paths) return webkit_file_chooser_request_cancel(request.get());
                           std::vector<const char*> list;
                           for (const auto& path : *paths) list.push_back(path.c_str());
                           // WebKit finds the end of the list by this null: two chosen files make
                           // three entries. The pointers borrow from `paths`, which lives through
                           // the call below.
                           list.push_back(nullptr);
                           webkit_file_chooser_request_select_files(request.get(), list.data());
                         });
    return TRUE;
  });
}

// Capture starts only after the user has allowed it, each time it is asked.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                               gpointer) noexcept {
  return guard_c_callback("a capture permission request", [&]() -> gboolean {
    // Other kinds of permission stay unclaimed here, so another handler or WebKit's default can
    // answer them.
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return FALSE;
    auto* capture = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    const permissions::SiteCapability capability =
        permissions::capture_capability(webkit_user_media_permission_is_for_audio_device(capture),
                                        webkit_user_media_permission_is_for_video_device(capture));
    ask_site_permission(
        view, request,
        permissions::permission_question(capability, page_origin(webkit_web_view_get_uri(view))));
    return TRUE;
  });
}

}  // namespace

std::optional<std::string> page_origin(const char* uri) {
  if (!uri) return std::nullopt;
  const WebKitSecurityOriginPtr origin(webkit_security_origin_new_for_uri(uri));
  if (!origin) return std::nullopt;
  GCharPtr text(webkit_security_origin_to_string(origin.get()));
  if (!text) return std::nullopt;
  return std::string(text.get());
}

void decide_permission(WebKitPermissionRequest* request, bool allowed) {
  if (allowed) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
}

void ask_site_permission(WebKitWebView* view, WebKitPermissionRequest* request,
                         const permissions::PermissionQuestion& question,
                         std::move_only_function<void(PageAnswer answer)> answered) {
  ask_page_question(
      view,
      PageQuestion{.heading = question.heading,
                   .text = {},
                   .accept = question.allow,
                   .refuse = question.deny,
                   .check = {}},
      [request = retain(request), answered = std::move(answered)](PageAnswer answer) mutable {
        // The request is settled before `answered` runs, so the callback cannot delay or change
        // the page's answer. Anything but an accepted question counts as a denial.
        decide_permission(request.get(), answer.accepted);
        if (answered) answered(answer);
      });
}

std::vector<SignalConnection> connect_ui_handlers(WebKitWebView* view) {
  // The caller must keep the returned connections for as long as the view should be answered by
  // these handlers.
  std::vector<SignalConnection> handlers;
  handlers.emplace_back(view, "create", G_CALLBACK(on_create), nullptr);
  handlers.emplace_back(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), nullptr);
  handlers.emplace_back(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  return handlers;
}

}  // namespace quillmere::platform::gtk
