#include "platform/gtk/web_view/web_view_ui.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/web_view/file_choice.hpp"
#include "platform/gtk/window/dialog_window.hpp"
#include "text/translation.hpp"

namespace quillmere::platform::gtk {

namespace {

// window.open and links to new windows open nothing.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) noexcept {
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
    choose_files_to_open(window_of(view), webkit_file_chooser_request_get_select_multiple(request),
                         [request = retain(request)](auto paths) {
                           if (!paths) return webkit_file_chooser_request_cancel(request.get());
                           std::vector<const char*> list;
                           for (const auto& path : *paths) list.push_back(path.c_str());
                           list.push_back(nullptr);
                           webkit_file_chooser_request_select_files(request.get(), list.data());
                         });
    return TRUE;
  });
}

// TRANSLATORS: %s is the page's origin, such as https://notes.example.com.
const char* capture_question(WebKitUserMediaPermissionRequest* request) {
  const bool audio = webkit_user_media_permission_is_for_audio_device(request);
  const bool video = webkit_user_media_permission_is_for_video_device(request);
  if (audio && video) return _("%s wants to use your camera and microphone");
  if (video) return _("%s wants to use your camera");
  if (audio) return _("%s wants to use your microphone");
  return _("%s wants to use your screen");
}

// Capture starts only after the user has allowed it, each time it is asked.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                               gpointer) noexcept {
  return guard_c_callback("a capture permission request", [&]() -> gboolean {
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return FALSE;
    const std::string origin = page_origin(webkit_web_view_get_uri(view)).value_or(_("This page"));
    ask_site_permission(
        view,
        text::filled(capture_question(WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request)), {origin}),
        [request = retain(request)](int response) {
          if (response == GTK_RESPONSE_ACCEPT) {
            webkit_permission_request_allow(request.get());
          } else {
            webkit_permission_request_deny(request.get());
          }
        });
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

void ask_site_permission(WebKitWebView* view, const std::string& question,
                         std::move_only_function<void(int response)> answer) {
  GtkWindow* dialog = new_message_dialog(window_of(view), question, "");
  GtkWidget* deny = add_response_button(dialog, _("_Deny"), GTK_RESPONSE_REJECT);
  add_response_button(dialog, _("_Allow"), GTK_RESPONSE_ACCEPT);
  set_default_response(dialog, GTK_RESPONSE_REJECT);
  ask(dialog, deny, std::move(answer));
}

std::vector<SignalConnection> connect_ui_handlers(WebKitWebView* view) {
  std::vector<SignalConnection> handlers;
  handlers.emplace_back(view, "create", G_CALLBACK(on_create), nullptr);
  handlers.emplace_back(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), nullptr);
  handlers.emplace_back(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  return handlers;
}

}  // namespace quillmere::platform::gtk
