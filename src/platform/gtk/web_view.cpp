// build_web_view on WebKitGTK: the portable settings turned into a
// WebKitWebView that fills the main window.
#include "web/web_view.hpp"

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/native_window_gtk.hpp"
#include "platform/gtk/web_view_engine.hpp"

namespace quillmere::web {

// Kept by the host until the process ends; the view's "ipc" signal points
// at `sink`.
struct NativeWebView {
  std::shared_ptr<shell::MainWindow> window;
  PageMessageHandler handler;
  platform::gtk::MessageSink sink;
  platform::gtk::GObjectPtr<WebKitWebView> view;

  ~NativeWebView() {
    if (view) {
      g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view.get()),
                                           &sink);
    }
  }
};

namespace {

const char* editing_command_name(platform::EditingCommand command) {
  switch (command) {
    case platform::EditingCommand::Copy:
      return WEBKIT_EDITING_COMMAND_COPY;
    case platform::EditingCommand::Cut:
      return WEBKIT_EDITING_COMMAND_CUT;
    case platform::EditingCommand::Paste:
      return WEBKIT_EDITING_COMMAND_PASTE;
    case platform::EditingCommand::Undo:
      return WEBKIT_EDITING_COMMAND_UNDO;
    case platform::EditingCommand::Redo:
      return WEBKIT_EDITING_COMMAND_REDO;
    case platform::EditingCommand::SelectAll:
      return WEBKIT_EDITING_COMMAND_SELECT_ALL;
  }
  return WEBKIT_EDITING_COMMAND_COPY;
}

}  // namespace

std::expected<WebViewHost, WebViewError> build_web_view(
    std::shared_ptr<shell::MainWindow> window, const config::WindowAddress& start_address,
    std::span<const std::string_view> page_scripts, PageMessageHandler handler,
    const WebViewOptions& options) {
  auto settings = web_view_settings(start_address, page_scripts);
  if (!settings) return std::unexpected(settings.error());

  auto native = std::make_shared<NativeWebView>();
  native->window = window;
  native->handler = std::move(handler);
  native->sink = [state = native.get()](std::string message) {
    state->handler(*state->window, std::move(message));
  };
  native->view =
      platform::gtk::retain(platform::gtk::create_web_view(*settings, options, native->sink));
  WebKitWebView* view = native->view.get();

  // GTK runs the application's accelerators before the focused view sees the
  // key, so the menu's editing items must reach the page through this. The
  // view is borrowed: the window keeps it as its content until the process ends.
  window->native().set_editing_target([view](platform::EditingCommand command) {
    webkit_web_view_execute_editing_command(view, editing_command_name(command));
  });
  webkit_web_view_load_uri(view, settings->start_address.c_str());
  platform::gtk::set_content(window->native(), GTK_WIDGET(view));
  gtk_widget_grab_focus(GTK_WIDGET(view));
  return WebViewHost(std::move(window), std::move(native));
}

}  // namespace quillmere::web
