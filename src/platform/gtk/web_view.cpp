// The web view on WebKitGTK: the portable settings turned into a
// WebKitWebView that fills the main window.
#include "platform/web_view.hpp"

#include <optional>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/heap_tuning.hpp"
#include "platform/gtk/native_window_gtk.hpp"
#include "platform/gtk/native_window_impl.hpp"
#include "platform/gtk/web_view_engine.hpp"

namespace quillmere::platform {

// Kept until the process ends. The members go in reverse order: the
// channel's handler first, then the view, then the sink it pointed at.
struct WebView::Impl {
  MessageSink sink;
  gtk::GObjectPtr<WebKitWebView> view;
  std::optional<gtk::SignalConnection> messages;
};

WebView::WebView(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebView::WebView(WebView&&) noexcept = default;
WebView& WebView::operator=(WebView&&) noexcept = default;
WebView::~WebView() = default;

namespace {

const char* editing_command_name(shell::MenuAction action) {
  switch (action) {
    case shell::MenuAction::Copy:
      return WEBKIT_EDITING_COMMAND_COPY;
    case shell::MenuAction::Cut:
      return WEBKIT_EDITING_COMMAND_CUT;
    case shell::MenuAction::Paste:
      return WEBKIT_EDITING_COMMAND_PASTE;
    case shell::MenuAction::Undo:
      return WEBKIT_EDITING_COMMAND_UNDO;
    case shell::MenuAction::Redo:
      return WEBKIT_EDITING_COMMAND_REDO;
    case shell::MenuAction::SelectAll:
      return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    case shell::MenuAction::Hide:
    case shell::MenuAction::ToggleFullScreen:
    case shell::MenuAction::Minimise:
    case shell::MenuAction::Quit:
      break;
  }
  return nullptr;
}

}  // namespace

WebView create_web_view(NativeWindow& window, const WebViewSettings& settings,
                        const WebViewOptions& options, MessageSink sink) {
  auto impl = std::make_unique<WebView::Impl>();
  impl->sink = std::move(sink);
  impl->view = std::move(window.impl().loop.started_web_view);
  if (!impl->view) {
    // A second view: its web process starts now.
    GApplication* application = G_APPLICATION(window.impl().loop.application.get());
    impl->view = gtk::retain(gtk::start_web_view(g_application_get_application_id(application)));
  }
  gtk::configure_web_view(impl->view.get(), settings, options);
  gtk::give_back_start_up_heap(impl->view.get());
  WebKitWebView* view = impl->view.get();
  impl->messages = gtk::connect_message_sink(view, settings, impl->sink);

  // The menu's editing items act on the page's focused field through the
  // engine's editing commands. The view is borrowed: the window keeps it as
  // its content until the process ends.
  window.impl().editing_target = [view](shell::MenuAction action) {
    if (const char* command = editing_command_name(action)) {
      webkit_web_view_execute_editing_command(view, command);
    }
  };
  webkit_web_view_load_uri(view, settings.start_address.c_str());
  gtk::set_content(window, GTK_WIDGET(view));
  gtk_widget_grab_focus(GTK_WIDGET(view));
  return WebView(std::move(impl));
}

}  // namespace quillmere::platform
