// The browsing section on GTK: its items as the application's actions in
// sections above the application menu's own, their keys as the window's,
// the context menu's link item, and the page operations they run.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/browsing.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/keys/accelerator.hpp"
#include "platform/gtk/keys/window_keys.hpp"
#include "platform/gtk/web_view/link_context_menu.hpp"
#include "platform/gtk/web_view/web_view_parts.hpp"
#include "platform/gtk/window/native_window_impl.hpp"

namespace quillmere::platform {
namespace {

using shell::BrowsingCommand;

// A script's answer on its way back; `done` is dropped unheard when the
// controls went first and cancelled it.
struct PendingScript {
  std::move_only_function<void(std::optional<std::string>)> done;
};

void on_script_done(GObject* view, GAsyncResult* result, gpointer data) noexcept {
  const std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
  gtk::GErrorOut error;
  gtk::GObjectPtr<JSCValue> value{
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, error.out())};
  if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  gtk::guard_c_callback("a page script's answer", [&] {
    std::optional<std::string> text;
    if (value && jsc_value_is_string(value.get())) {
      const gtk::GCharPtr chars(jsc_value_to_string(value.get()));
      text = chars.get();
    }
    pending->done(std::move(text));
  });
}

// Where a print to a file goes when the user has not printed to one yet in
// this run: as GTK's own choice, the documents folder, but the home folder
// rather than the working folder where the desktop names none.
std::string first_print_folder() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  return documents ? documents : g_get_home_dir();
}

// The folder of the file the last print to a file wrote. GTK's file
// printer reads the folder as a path, and its own choice as a URI.
std::string folder_of(const char* file_uri) {
  const auto file = gtk::adopt(g_file_new_for_uri(file_uri));
  const auto folder = gtk::adopt(g_file_get_parent(file.get()));
  if (!folder) return {};
  const gtk::GCharPtr path(g_file_get_path(folder.get()));
  return path ? path.get() : "";
}

}  // namespace

struct BrowsingControls::Impl {
  struct Choice {
    Impl* controls;
    BrowsingCommand command;
  };
  // An item as the menu shows it, to draw it again with another title.
  struct ShownItem {
    BrowsingCommand command;
    // Borrowed from `sections`.
    GMenu* section;
    gint position;
    std::string action;
    std::string accel;
  };

  Impl(NativeWindow::Impl& window, WebView& view, BrowsingDelegate& delegate)
      : window(window),
        parts(gtk::parts_of(view)),
        delegate(delegate),
        cancellable(gtk::adopt(g_cancellable_new())) {}
  ~Impl();

  static void on_activate(GSimpleAction*, GVariant*, gpointer choice) noexcept;
  static gboolean on_idle_print(gpointer self) noexcept;
  static gboolean on_page_print(WebKitWebView*, WebKitPrintOperation* operation,
                                gpointer self) noexcept;
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) noexcept;
  static void on_focus_left(GtkEventControllerFocus*, gpointer self) noexcept;

  void add_menu(const shell::BrowsingMenu& menu);
  void choose(BrowsingCommand command);
  void run_print(WebKitPrintOperation* operation);

  // Borrowed: both outlive this.
  NativeWindow::Impl& window;
  gtk::WebViewParts parts;
  BrowsingDelegate& delegate;
  gtk::GObjectPtr<GCancellable> cancellable;
  // The application menu's first menu, which the sections went into.
  gtk::GObjectPtr<GMenu> app_menu;
  std::vector<gtk::GObjectPtr<GMenu>> sections;
  std::vector<ShownItem> shown;
  std::vector<std::string> actions;
  // Where the actions' handlers point: a deque keeps them in place.
  std::deque<Choice> choices;
  std::vector<gtk::SignalConnection> signals;
  std::optional<gtk::WindowKeys> keys;
  std::optional<gtk::LinkContextMenu> context_menu;
  GtkWidget* about = nullptr;
  // What the user printed with last, for the next print of the run.
  gtk::GObjectPtr<GtkPrintSettings> print_settings;
  gtk::GObjectPtr<GtkPageSetup> page_setup;
  guint pending_print = 0;
  // Gone with this, which the print dialog's own main loop may outlast.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

BrowsingControls::Impl::~Impl() {
  if (pending_print) g_source_remove(pending_print);
  g_cancellable_cancel(cancellable.get());
  if (app_menu) {
    for (std::size_t i = 0; i < sections.size(); ++i) g_menu_remove(app_menu.get(), 0);
  }
  GActionMap* map = G_ACTION_MAP(window.loop.application.get());
  for (const auto& action : actions) g_action_map_remove_action(map, action.c_str());
  if (about) gtk_window_destroy(GTK_WINDOW(about));
}

void BrowsingControls::Impl::on_activate(GSimpleAction*, GVariant*, gpointer choice) noexcept {
  gtk::guard_c_callback("a browsing menu item", [&] {
    const auto& chosen = *static_cast<Choice*>(choice);
    chosen.controls->choose(chosen.command);
  });
}

void BrowsingControls::Impl::on_load_changed(WebKitWebView*, WebKitLoadEvent event,
                                             gpointer self) noexcept {
  if (event != WEBKIT_LOAD_FINISHED) return;
  gtk::guard_c_callback("a finished load",
                        [&] { static_cast<Impl*>(self)->delegate.zoom_may_have_changed(); });
}

void BrowsingControls::Impl::on_focus_left(GtkEventControllerFocus*, gpointer self) noexcept {
  gtk::guard_c_callback("the page's focus leaving",
                        [&] { static_cast<Impl*>(self)->delegate.zoom_may_have_changed(); });
}

void BrowsingControls::Impl::choose(BrowsingCommand command) { delegate.command_chosen(command); }

// The print dialog runs a main loop of its own: from the main loop, not
// from inside the key or menu handler that asked for it.
gboolean BrowsingControls::Impl::on_idle_print(gpointer self) noexcept {
  auto& impl = *static_cast<Impl*>(self);
  impl.pending_print = 0;
  gtk::guard_c_callback("printing the page", [&] {
    const auto operation = gtk::adopt(webkit_print_operation_new(impl.parts.engine_view));
    impl.run_print(operation.get());
  });
  return G_SOURCE_REMOVE;
}

// The page's window.print(), which the engine would otherwise print from
// settings of its own.
gboolean BrowsingControls::Impl::on_page_print(WebKitWebView*, WebKitPrintOperation* operation,
                                               gpointer self) noexcept {
  gtk::guard_c_callback("the page's print",
                        [&] { static_cast<Impl*>(self)->run_print(operation); });
  return TRUE;
}

void BrowsingControls::Impl::run_print(WebKitPrintOperation* operation) {
  WebKitWebView* view = parts.engine_view;
  const auto settings = gtk::adopt(print_settings ? gtk_print_settings_copy(print_settings.get())
                                                  : gtk_print_settings_new());
  // Each page is proposed under its own name, in the folder the last file
  // went to.
  std::string folder;
  if (const char* last = gtk_print_settings_get(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI)) {
    folder = folder_of(last);
  }
  if (folder.empty()) folder = first_print_folder();
  const char* title = webkit_web_view_get_title(view);
  const char* address = webkit_web_view_get_uri(view);
  const std::string name = delegate.print_file_name(title ? title : "", address ? address : "");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, nullptr);
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_DIR, folder.c_str());
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_BASENAME, name.c_str());
  webkit_print_operation_set_print_settings(operation, settings.get());
  if (page_setup) webkit_print_operation_set_page_setup(operation, page_setup.get());

  const std::weak_ptr<bool> still_here = alive;
  const auto response = webkit_print_operation_run_dialog(
      operation, GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view))));
  if (still_here.expired() || response != WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) return;
  print_settings = gtk::retain(webkit_print_operation_get_print_settings(operation));
  page_setup = gtk::retain(webkit_print_operation_get_page_setup(operation));
}

// Above the application menu's own sections, in the order given; the keys
// that only the menu takes go to the window.
void BrowsingControls::Impl::add_menu(const shell::BrowsingMenu& menu) {
  EventLoop::Impl& loop = window.loop;
  if (loop.menu && G_IS_MENU(loop.menu->button_menu())) {
    app_menu = gtk::retain(G_MENU(loop.menu->button_menu()));
  }
  std::vector<gtk::WindowKey> window_keys;
  for (const shell::BrowsingSection& section_items : menu.sections) {
    auto section = gtk::adopt(g_menu_new());
    for (const shell::BrowsingItem& item : section_items) {
      const std::string id(item.id);
      Choice& choice = choices.emplace_back(this, item.command);
      const auto action = gtk::adopt(g_simple_action_new(id.c_str(), nullptr));
      signals.emplace_back(action.get(), "activate", G_CALLBACK(on_activate), &choice);
      g_action_map_add_action(G_ACTION_MAP(loop.application.get()), G_ACTION(action.get()));
      actions.push_back(id);

      const std::string accel = item.key ? gtk::accelerator(*item.key) : std::string();
      shown.push_back(ShownItem{item.command, section.get(),
                                g_menu_model_get_n_items(G_MENU_MODEL(section.get())), "app." + id,
                                accel});
      const auto menu_item = gtk::adopt(g_menu_item_new(item.title.c_str(), ("app." + id).c_str()));
      if (!accel.empty()) g_menu_item_set_attribute(menu_item.get(), "accel", "s", accel.c_str());
      g_menu_append_item(section.get(), menu_item.get());

      if (item.key && item.key_handler == shell::KeyHandler::Menu) {
        window_keys.push_back(gtk::WindowKey{
            gtk::adopt(gtk_shortcut_trigger_parse_string(accel.c_str())),
            shell::KeyOrder::UnhandledByPage, [this, command = item.command] { choose(command); }});
      }
    }
    sections.push_back(std::move(section));
  }
  if (app_menu) {
    for (std::size_t i = 0; i < sections.size(); ++i) {
      g_menu_insert_section(app_menu.get(), static_cast<gint>(i), nullptr,
                            G_MENU_MODEL(sections[i].get()));
    }
  }
  keys.emplace(window.window, std::move(window_keys));
}

BrowsingControls::BrowsingControls(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
BrowsingControls::BrowsingControls(BrowsingControls&&) noexcept = default;
BrowsingControls& BrowsingControls::operator=(BrowsingControls&&) noexcept = default;
BrowsingControls::~BrowsingControls() = default;

void BrowsingControls::set_title(BrowsingCommand command, const std::string& title) {
  for (const Impl::ShownItem& item : impl_->shown) {
    if (item.command != command) continue;
    GMenuModel* model = G_MENU_MODEL(item.section);
    gchar* raw_current = nullptr;
    g_menu_model_get_item_attribute(model, item.position, G_MENU_ATTRIBUTE_LABEL, "s",
                                    &raw_current);
    const gtk::GCharPtr current(raw_current);
    if (current && title == current.get()) continue;
    const auto menu_item = gtk::adopt(g_menu_item_new(title.c_str(), item.action.c_str()));
    if (!item.accel.empty()) {
      g_menu_item_set_attribute(menu_item.get(), "accel", "s", item.accel.c_str());
    }
    g_menu_remove(item.section, item.position);
    g_menu_insert_item(item.section, item.position, menu_item.get());
  }
}

void BrowsingControls::run_page_script(
    const std::string& script, std::move_only_function<void(std::optional<std::string>)> done) {
  webkit_web_view_evaluate_javascript(
      impl_->parts.engine_view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
      nullptr, impl_->cancellable.get(), on_script_done, new PendingScript{std::move(done)});
}

void BrowsingControls::go_back() { webkit_web_view_go_back(impl_->parts.engine_view); }

void BrowsingControls::go_forward() { webkit_web_view_go_forward(impl_->parts.engine_view); }

void BrowsingControls::reload() { webkit_web_view_reload(impl_->parts.engine_view); }

void BrowsingControls::find() { impl_->parts.find_bar.open(); }

void BrowsingControls::print() {
  if (!impl_->pending_print) impl_->pending_print = g_idle_add(Impl::on_idle_print, impl_.get());
}

void BrowsingControls::copy_text(const std::string& text) {
  gdk_clipboard_set_text(gtk_widget_get_clipboard(GTK_WIDGET(impl_->window.window)), text.c_str());
}

void BrowsingControls::show_about(const shell::AboutFacts& facts) {
  Impl& impl = *impl_;
  if (!impl.about) {
    impl.about = gtk_about_dialog_new();
    // Gone with the window; closed, it only hides until asked again.
    g_object_add_weak_pointer(G_OBJECT(impl.about), reinterpret_cast<gpointer*>(&impl.about));
    auto* dialog = GTK_ABOUT_DIALOG(impl.about);
    gtk_about_dialog_set_program_name(dialog, facts.product_name.c_str());
    gtk_about_dialog_set_version(dialog, facts.version.c_str());
    gtk_about_dialog_set_comments(dialog, shell::about_summary(facts).c_str());
    gtk_about_dialog_set_license(dialog, facts.licence_text.c_str());
    gtk_about_dialog_set_wrap_license(dialog, TRUE);
    // The desktop names the program's icon after its application id.
    if (const char* id =
            g_application_get_application_id(G_APPLICATION(impl.window.loop.application.get()))) {
      gtk_about_dialog_set_logo_icon_name(dialog, id);
    }
    gtk_window_set_transient_for(GTK_WINDOW(impl.about), impl.window.window);
    gtk_window_set_modal(GTK_WINDOW(impl.about), TRUE);
    gtk_window_set_hide_on_close(GTK_WINDOW(impl.about), TRUE);
  }
  gtk_window_present(GTK_WINDOW(impl.about));
}

BrowsingControls attach_browsing_controls(NativeWindow& window, WebView& view,
                                          const shell::BrowsingMenu& menu,
                                          const std::string& link_item_title,
                                          BrowsingDelegate& delegate) {
  auto impl = std::make_unique<BrowsingControls::Impl>(window.impl(), view, delegate);
  BrowsingControls::Impl* state = impl.get();
  state->add_menu(menu);
  WebKitWebView* engine_view = state->parts.engine_view;
  state->context_menu.emplace(
      engine_view, link_item_title,
      [state](const std::string& address) { state->delegate.link_chosen(address); },
      [state] { state->delegate.context_menu_item_chosen(); });
  state->signals.emplace_back(engine_view, "print",
                              G_CALLBACK(BrowsingControls::Impl::on_page_print), state);
  state->signals.emplace_back(engine_view, "load-changed",
                              G_CALLBACK(BrowsingControls::Impl::on_load_changed), state);
  GtkEventController* focus = gtk_event_controller_focus_new();
  gtk_widget_add_controller(GTK_WIDGET(engine_view), focus);
  state->signals.emplace_back(focus, "leave", G_CALLBACK(BrowsingControls::Impl::on_focus_left),
                              state);
  return BrowsingControls(std::move(impl));
}

}  // namespace quillmere::platform
