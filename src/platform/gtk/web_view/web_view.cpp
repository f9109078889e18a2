// The web view on WebKitGTK: the portable settings turned into a
// WebKitWebView that fills the main window.
#include "platform/web_view.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "platform/close_check.hpp"
#include "platform/download_gate.hpp"
#include "platform/failed_form.hpp"
#include "platform/gtk/app/heap_tuning.hpp"
#include "platform/gtk/desktop/desktop_notifications.hpp"
#include "platform/gtk/desktop/downloads.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/keys/history_controls.hpp"
#include "platform/gtk/web_view/close_check.hpp"
#include "platform/gtk/web_view/failed_form.hpp"
#include "platform/gtk/web_view/find_bar.hpp"
#include "platform/gtk/web_view/frame_reports.hpp"
#include "platform/gtk/web_view/page_question.hpp"
#include "platform/gtk/web_view/script_dialogs.hpp"
#include "platform/gtk/web_view/spelling.hpp"
#include "platform/gtk/web_view/web_engine.hpp"
#include "platform/gtk/web_view/web_process_memory.hpp"
#include "platform/gtk/web_view/web_view_parts.hpp"
#include "platform/gtk/web_view/web_view_policy.hpp"
#include "platform/gtk/web_view/web_view_schemes.hpp"
#include "platform/gtk/web_view/web_view_setup.hpp"
#include "platform/gtk/web_view/web_view_ui.hpp"
#include "platform/gtk/window/native_window_content.hpp"
#include "platform/gtk/window/native_window_impl.hpp"
#include "platform/page_frames.hpp"
#include "platform/page_question.hpp"

namespace quillmere::platform {

// Kept until the process ends. The members go in reverse order: the
// handlers first, then the view, then the sink the channel's handler
// pointed at.
struct WebView::Impl {
  MessageSink sink;
  gtk::GObjectPtr<WebKitWebView> view;
  // Borrowed.
  WebViewObserver* observer = nullptr;
  // The next load to start is show_page's; then the view shows it, in
  // place of `own_page_address`.
  bool own_page_next = false;
  bool own_page = false;
  std::string own_page_address;
  std::string own_page_html;
  // The document last committed is the page of show_page.
  bool own_page_committed = false;
  // The observer hears of an ended web process from the main loop, after the
  // engine's own handling of the end, with the address it forgets then.
  ProcessEnd process_end = ProcessEnd::Crashed;
  std::string process_end_address;
  guint process_end_source = 0;
  std::optional<gtk::SignalConnection> messages;
  std::optional<gtk::SpellingOnFirstPress> spelling;
  std::optional<gtk::FrameReports> frame_reports;
  std::optional<gtk::ScriptDialogs> script_dialogs;
  std::optional<gtk::CloseCheck> close_check;
  std::optional<gtk::FailedForm> failed_form;
  // Borrowed: decides what reloading the page of show_page does.
  RetryObserver* retry_observer = nullptr;
  std::optional<gtk::HistoryControls> history;
  std::optional<gtk::FindBar> find_bar;
  std::optional<gtk::WebProcessMemoryWatch> memory_watch;
  // Before the two that show notices through it.
  std::optional<gtk::DesktopNotifications> desktop_notifications;
  std::unique_ptr<gtk::WebNotifications> web_notifications;
  std::optional<gtk::Downloads> downloads;
  // Set when the first load has finished.
  bool first_load_finished = false;
  std::unique_ptr<gtk::IdleHeapTrim> heap_trim;
  gtk::ViewPolicy policy;
  // The view's UI, load, policy and process signals and the network
  // monitor's.
  std::vector<gtk::SignalConnection> signals;

  ~Impl() {
    if (process_end_source) g_source_remove(process_end_source);
  }
};

WebView::WebView(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebView::WebView(WebView&&) noexcept = default;
WebView& WebView::operator=(WebView&&) noexcept = default;
WebView::~WebView() = default;

void WebView::set_observer(WebViewObserver* observer) { impl_->observer = observer; }

std::string WebView::address() const {
  const char* uri = webkit_web_view_get_uri(impl_->view.get());
  return uri ? uri : "";
}

void WebView::load(const std::string& address) {
  webkit_web_view_load_uri(impl_->view.get(), address.c_str());
}

void WebView::show_page(const std::string& address, const std::string& html) {
  // A load of `address` that failed again, as a retry from our page does,
  // left that page in place; showing it once more would add a history entry
  // per retry, each one more step on the way back.
  if (impl_->own_page_committed && impl_->own_page_address == address &&
      impl_->own_page_html == html) {
    impl_->own_page = true;
    return;
  }
  impl_->own_page_next = true;
  impl_->own_page_address = address;
  impl_->own_page_html = html;
  WebKitWebView* view = impl_->view.get();
  const char* current = webkit_web_view_get_uri(view);
  if (!current || !*current) {
    // A view whose web process ended shows no alternate page, though the
    // engine reports it loaded; a document of its own at `address` paints.
    webkit_web_view_load_html(view, html.c_str(), address.c_str());
    return;
  }
  webkit_web_view_load_alternate_html(view, html.c_str(), address.c_str(), nullptr);
}

bool WebView::shows_own_page() const { return impl_->own_page; }

void WebView::set_navigation_filter(NavigationFilter filter) {
  impl_->policy.navigation_filter = std::move(filter);
}

void set_download_gate(WebView& view, DownloadGate* gate) { view.impl().downloads->set_gate(gate); }

void set_page_frame_observer(WebView& view, PageFrameObserver* observer) {
  view.impl().frame_reports->set_observer(observer);
}

void ask_page_question(WebView& view, PageQuestion question,
                       std::move_only_function<void(PageAnswer answer)> answer) {
  gtk::ask_page_question(view.impl().view.get(), question, std::move(answer));
}

void check_before_close(WebView& view) { view.impl().close_check->start(); }

void set_retry_observer(WebView& view, RetryObserver* observer) {
  view.impl().retry_observer = observer;
}

bool resend_failed_form(WebView& view) { return view.impl().failed_form->resend(); }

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

LoadFailure load_failure(const GError* error) {
  LoadFailureKind kind = LoadFailureKind::Other;
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED)) {
    kind = LoadFailureKind::ConnectionRefused;
  } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
    kind = LoadFailureKind::TimedOut;
  } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE) ||
             g_error_matches(error, G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE)) {
    kind = LoadFailureKind::NoNetwork;
  } else if (error->domain == G_RESOLVER_ERROR) {
    kind = LoadFailureKind::HostNotFound;
  }
  return {kind, error->message};
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) noexcept {
  gtk::guard_c_callback("a load's change", [&] {
    auto* impl = static_cast<WebView::Impl*>(data);
    if (event == WEBKIT_LOAD_STARTED) impl->own_page = std::exchange(impl->own_page_next, false);
    if (event == WEBKIT_LOAD_COMMITTED) {
      impl->own_page_committed = impl->own_page;
      // A page of another site may have a web process of its own.
      impl->memory_watch->find_processes_again();
    }
    if (event == WEBKIT_LOAD_FINISHED && !std::exchange(impl->first_load_finished, true)) {
      impl->heap_trim = gtk::keep_frame_buffers_in_the_heap(GTK_WIDGET(impl->view.get()));
    }
  });
}

// The engine reloads a page shown in place of an address as a blank one;
// reloading it is a retry of the address, which the retry observer decides.
bool reload_own_page(WebView::Impl& impl, WebKitNavigationPolicyDecision* decision) {
  if (!impl.own_page) return false;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(decision);
  if (webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_RELOAD) {
    return false;
  }
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  if (impl.retry_observer) {
    impl.retry_observer->retry_requested(impl.own_page_address);
  } else {
    webkit_web_view_load_uri(impl.view.get(), impl.own_page_address.c_str());
  }
  return true;
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error,
                        gpointer data) noexcept {
  auto* impl = static_cast<WebView::Impl*>(data);
  // A load stopped or replaced by another, or a response that became a
  // download, is nothing to report.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      error->domain == WEBKIT_POLICY_ERROR || !impl->observer) {
    return FALSE;
  }
  return gtk::guard_c_callback("a failed load", [&]() -> gboolean {
    LoadFailure failure = load_failure(error);
    failure.form_submission = impl->failed_form->load_failed(uri);
    impl->observer->load_failed(uri ? uri : "", failure);
    return TRUE;
  });
}

gboolean on_idle_process_end(gpointer data) noexcept {
  auto* impl = static_cast<WebView::Impl*>(data);
  impl->process_end_source = 0;
  if (impl->observer) {
    gtk::guard_c_callback("an ended web process", [&] {
      impl->observer->web_process_ended(impl->process_end_address, impl->process_end);
    });
  }
  return G_SOURCE_REMOVE;
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                               gpointer data) noexcept {
  auto* impl = static_cast<WebView::Impl*>(data);
  // Whatever the view showed is gone with the process.
  impl->own_page_committed = false;
  bool exceeded_memory_limit = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT;
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
    // Only the memory watch ends the web process through the API.
    if (!impl->memory_watch->take_ended_for_memory()) return;
    exceeded_memory_limit = true;
  }
  if (impl->process_end_source) return;
  // The engine forgets the address once the signal is over.
  const char* uri = webkit_web_view_get_uri(view);
  gtk::guard_c_callback("an ended web process",
                        [&] { impl->process_end_address = uri ? uri : ""; });
  impl->process_end = exceeded_memory_limit ? ProcessEnd::ExceededMemoryLimit : ProcessEnd::Crashed;
  impl->process_end_source = g_idle_add(on_idle_process_end, impl);
}

void on_network_changed(GNetworkMonitor*, gboolean available, gpointer data) noexcept {
  auto* impl = static_cast<WebView::Impl*>(data);
  if (!available || !impl->observer) return;
  gtk::guard_c_callback("a network change", [&] { impl->observer->network_available(); });
}

}  // namespace

WebView create_web_view(WebEngine& web_engine, NativeWindow& window,
                        const WebViewSettings& settings, const WebViewOptions& options,
                        MessageSink sink) {
  auto impl = std::make_unique<WebView::Impl>();
  impl->sink = std::move(sink);
  gtk::ViewEngine engine =
      gtk::take_view_engine(web_engine.impl(), options.web_process_memory_limit_mib);
  impl->view = std::move(engine.view);
  impl->memory_watch.emplace(impl->view.get(), engine.memory_limit);
  impl->web_notifications = std::move(engine.notifications);
  gtk::configure_web_view(impl->view.get(), settings, options);
  impl->signals = gtk::connect_ui_handlers(impl->view.get());
  impl->spelling.emplace(impl->view.get());
  impl->frame_reports.emplace(impl->view.get(), settings.message_channel);
  impl->script_dialogs.emplace(impl->view.get(), *impl->frame_reports);
  impl->close_check.emplace(impl->view.get(), *impl->script_dialogs, window.impl().loop);
  impl->failed_form.emplace(impl->view.get());
  impl->desktop_notifications.emplace(
      G_APPLICATION(gtk_window_get_application(window.impl().window)));
  impl->web_notifications->attach(impl->view.get(), *impl->desktop_notifications);
  impl->downloads.emplace(webkit_web_view_get_network_session(impl->view.get()), impl->view.get(),
                          *impl->desktop_notifications);
  WebKitWebView* view = impl->view.get();
  impl->messages = gtk::connect_message_sink(view, settings, impl->sink);
  WebView::Impl* state = impl.get();
  impl->signals.emplace_back(view, "load-changed", G_CALLBACK(on_load_changed), state);
  impl->policy.own_page = [state](WebKitNavigationPolicyDecision* decision) {
    return reload_own_page(*state, decision);
  };
  impl->signals.push_back(gtk::connect_view_policy(view, impl->policy));
  impl->signals.emplace_back(view, "load-failed", G_CALLBACK(on_load_failed), state);
  impl->signals.emplace_back(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated),
                             state);
  impl->signals.emplace_back(g_network_monitor_get_default(), "network-changed",
                             G_CALLBACK(on_network_changed), state);

  impl->history.emplace(window.impl().window, view);
  impl->find_bar.emplace(window.impl().window, view);

  // The menu's editing items act on the page's focused field through the
  // engine's editing commands. The view is borrowed: the window keeps it as
  // its content until the process ends.
  window.impl().editing_target = [view](shell::MenuAction action) {
    if (const char* command = editing_command_name(action)) {
      webkit_web_view_execute_editing_command(view, command);
    }
  };
  webkit_web_view_load_uri(view, settings.start_address.c_str());
  // The find bar belongs to the view, above the page, whatever the window
  // puts above them both.
  gtk::set_content(window, impl->find_bar->content());
  gtk_widget_grab_focus(GTK_WIDGET(view));
  return WebView(std::move(impl));
}

namespace gtk {

WebViewParts parts_of(WebView& view) {
  WebView::Impl& impl = view.impl();
  return WebViewParts{impl.view.get(), *impl.find_bar};
}

}  // namespace gtk

}  // namespace quillmere::platform
