/*
 * Connects four signals of a web view to handlers that keep no state of their own: each works from
 * the view and the request it is given. New windows and responses are settled at once. A file
 * chooser or a permission request opens a dialog and returns before the user has answered, so it
 * takes a reference to the request for the dialog's response handler. That handler settles the
 * request and then releases the reference.
 */
#include "platform/gtk/web_view_ui.hpp"

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/gtk/c_callback.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

// window.open and links to new windows open nothing.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) noexcept { return nullptr; }

// A response the view cannot show is ignored rather than downloaded.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) noexcept {
  // FALSE leaves navigation and new-window decisions to other handlers or WebKit's default.
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  // A type WebKit can show loads as usual. For the others the decision is made here, and TRUE
  // keeps a later handler from making it again.
  if (webkit_response_policy_decision_is_mime_type_supported(response)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Borrowed, and null while the view is in no window; a dialog then opens without a parent.
GtkWindow* window_of(WebKitWebView* view) {
  return GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view)));
}

// `data` is the reference on_run_file_chooser took. Any response but ACCEPT, closing the chooser
// included, cancels the request, so the page is not left waiting.
void on_file_chooser_response(GtkNativeDialog* chooser, int response, gpointer data) noexcept {
  gtk::guard_c_callback("the file chooser's answer", [&] {
    auto* request = static_cast<WebKitFileChooserRequest*>(data);
    if (response == GTK_RESPONSE_ACCEPT) {
      // The list and each item taken from it come as new references, hence adopt().
      auto files = adopt(gtk_file_chooser_get_files(GTK_FILE_CHOOSER(chooser)));
      std::vector<GCharPtr> paths;
      for (guint i = 0; i < g_list_model_get_n_items(files.get()); ++i) {
        auto file = adopt(G_FILE(g_list_model_get_item(files.get(), i)));
        // A file without a local path gives null and is left out: of three chosen files with one
        // such, the page gets two.
        if (GCharPtr path{g_file_get_path(file.get())}) paths.push_back(std::move(path));
      }
      // WebKit expects a null-terminated array. It only borrows the strings in `paths`, which must
      // therefore live until the call below is done.
      std::vector<const char*> list;
      for (const auto& path : paths) list.push_back(path.get());
      list.push_back(nullptr);
      webkit_file_chooser_request_select_files(request, list.data());
    } else {
      webkit_file_chooser_request_cancel(request);
    }
    // Releases the request reference taken for this handler, and the chooser itself: a native
    // dialog belongs to whoever created it, not to GTK.
    g_object_unref(request);
    g_object_unref(chooser);
  });
}

// No file-type filter: the input's accepted types do not restrict the choice.
// WebKitGTK's request does not tell whether the input takes folders, so the
// chooser always picks files.
gboolean on_run_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request,
                             gpointer) noexcept {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      nullptr, window_of(view), GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser),
                                       webkit_file_chooser_request_get_select_multiple(request));
  // The answer comes after this function has returned, so the request needs a reference of its own
  // until then.
  g_signal_connect(chooser, "response", G_CALLBACK(on_file_chooser_response),
                   g_object_ref(request));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  // TRUE claims the request; with FALSE WebKit would go on to its own chooser.
  return TRUE;
}

// The page's origin as the user knows it; the request itself carries none.
std::string origin_of(WebKitWebView* view) {
  // Null until the view has loaded something.
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri) return "This page";
  WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(uri);
  GCharPtr text(origin ? webkit_security_origin_to_string(origin) : nullptr);
  if (origin) webkit_security_origin_unref(origin);
  // An origin without a string form falls back to the whole URI, so the question still names where
  // it comes from.
  return text ? text.get() : uri;
}

// The test for both devices must come first, or a request for camera and microphone would name
// only the camera. A request for neither is taken as screen capture.
const char* devices_asked(WebKitUserMediaPermissionRequest* request) {
  const bool audio = webkit_user_media_permission_is_for_audio_device(request);
  const bool video = webkit_user_media_permission_is_for_video_device(request);
  if (audio && video) return "your camera and microphone";
  if (video) return "your camera";
  if (audio) return "your microphone";
  return "your screen";
}

// Only the Allow button allows: Escape or closing the dialog arrives as another response and
// denies.
void on_permission_response(GtkDialog* dialog, int response, gpointer data) noexcept {
  auto* request = static_cast<WebKitPermissionRequest*>(data);
  if (response == GTK_RESPONSE_ACCEPT) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  g_object_unref(request);
  gtk_window_destroy(GTK_WINDOW(dialog));
}

// Capture starts only after the user has allowed it for this origin.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                               gpointer) noexcept {
  return gtk::guard_c_callback("a capture permission request", [&]() -> gboolean {
    // FALSE leaves other kinds of permission, such as geolocation, to WebKit's default, which
    // denies them.
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return FALSE;
    const std::string origin = origin_of(view);
    GtkWidget* dialog = gtk_message_dialog_new(
        window_of(view),
        static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s wants to use %s.", origin.c_str(),
        devices_asked(WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request)));
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Deny", GTK_RESPONSE_REJECT, "_Allow",
                           GTK_RESPONSE_ACCEPT, nullptr);
    // Enter pressed without choosing a button denies.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_REJECT);
    g_signal_connect(dialog, "response", G_CALLBACK(on_permission_response), g_object_ref(request));
    gtk_window_present(GTK_WINDOW(dialog));
    return TRUE;
  });
}

}  // namespace

void install_ui_handlers(WebKitWebView* view) {
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
}

}  // namespace quillmere::platform::gtk
