#include <gtk/gtk.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/gtk/c_callback.hpp"
#include "platform/gtk/native_window_gtk.hpp"
#include "platform/gtk/native_window_impl.hpp"
#include "platform/gtk/window_controls.hpp"
#include "platform/gtk/window_style.hpp"
#include "platform/main_queue.hpp"

namespace quillmere::platform {
namespace {

using shell::StyleMaskBit;

constexpr const char* IMPL_KEY = "quillmere-native-window";

GdkToplevel* toplevel_of(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  return surface && GDK_IS_TOPLEVEL(surface) ? GDK_TOPLEVEL(surface) : nullptr;
}

NativeWindow::Impl& impl_of(gpointer impl) { return *static_cast<NativeWindow::Impl*>(impl); }

gboolean on_close_request(GtkWindow*, gpointer impl) noexcept {
  return gtk::guard_c_callback("the close request", [&]() -> gboolean {
    // The window stays open; the callback decides what a close request means.
    impl_of(impl).loop.post(WindowEvent{WindowEventKind::CloseRequested});
    return TRUE;
  });
}

void on_default_size(GObject*, GParamSpec*, gpointer impl) noexcept {
  gtk::guard_c_callback("a resize",
                        [&] { impl_of(impl).loop.post(WindowEvent{WindowEventKind::Resized}); });
}

void on_is_active(GObject*, GParamSpec*, gpointer impl) noexcept {
  gtk::guard_c_callback("a focus change", [&] {
    impl_of(impl).loop.post(WindowEvent{WindowEventKind::FocusChanged});
  });
}

void on_fullscreened(GObject*, GParamSpec*, gpointer impl) noexcept {
  gtk::guard_c_callback("a full-screen change", [&] { impl_of(impl).full_screen_answered(); });
}

// How long a full-screen request may go unanswered. A compositor or window
// manager that refuses one changes nothing (on Wayland a configure event
// without the new state, on X11 without a window manager no event at all),
// so GTK reports nothing either; the window's state as it is then ends the
// transition, or the requests after it would wait behind it for good.
constexpr guint FULL_SCREEN_ANSWER_MS = 1000;

gboolean on_full_screen_unanswered(gpointer impl) noexcept {
  return gtk::guard_c_callback("an unanswered full-screen request", [&] {
    auto& self = impl_of(impl);
    self.unanswered_full_screen = 0;
    self.full_screen_answered();
    return G_SOURCE_REMOVE;
  });
}

// Reports each press a drag may start from, and remembers it until its
// button is released: a move started after the release would leave the
// window manager holding the pointer and swallowing the next presses. The
// events go on to the content untouched.
gboolean on_pointer_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer impl) noexcept {
  return gtk::guard_c_callback("a pointer press", [&] {
    auto& self = impl_of(impl);
    const GdkEventType type = gdk_event_get_event_type(event);
    if (type == GDK_BUTTON_RELEASE && self.held_press &&
        gdk_button_event_get_button(event) == self.held_press->button) {
      self.held_press.reset();
    }
    if (type != GDK_BUTTON_PRESS) return FALSE;
    auto press = std::make_shared<WindowPress::Impl>();
    press->device = gtk::retain(gdk_event_get_device(event));
    press->button = gdk_button_event_get_button(event);
    gdk_event_get_position(event, &press->x, &press->y);
    press->time = gdk_event_get_time(event);
    self.held_press = press;
    if (self.observer) self.observer->pointer_pressed(WindowPress(std::move(press)));
    return FALSE;
  });
}

// HTML's activation-triggering input events: a press of any mouse button, a
// key press other than Escape or a modifier alone, the end of a touch. A key
// press the view hands back counts once.
bool activates(NativeWindow::Impl& impl, GdkEvent* event) {
  switch (gdk_event_get_event_type(event)) {
    case GDK_BUTTON_PRESS:
    case GDK_TOUCH_END:
      return true;
    case GDK_KEY_PRESS:
      return gdk_key_event_get_keyval(event) != GDK_KEY_Escape &&
             !gdk_key_event_is_modifier(event) && impl.activating_keys.first_sight(event);
    default:
      return false;
  }
}

// Seen on the way to the content (the view), not on the window controls
// beside it; the events go on untouched.
gboolean on_content_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer impl) noexcept {
  auto* observer = impl_of(impl).observer;
  if (observer && activates(impl_of(impl), event)) {
    gtk::guard_c_callback("a user activation", [&] { observer->user_activated(); });
  }
  return FALSE;
}

// Escape, before the page has it: the page could keep it to itself.
gboolean on_key_pressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                        gpointer impl) noexcept {
  return gtk::guard_c_callback("a key press", [&]() -> gboolean {
    auto* observer = impl_of(impl).observer;
    const bool escape =
        keyval == GDK_KEY_Escape && (state & gtk_accelerator_get_default_mod_mask()) == 0;
    return escape && observer && observer->escape_pressed() ? GDK_EVENT_STOP : GDK_EVENT_PROPAGATE;
  });
}

// The border and padding the theme draws around the content of a window
// with client-side decorations (the resize frame when nothing composites).
// The window's default size includes them; the content size does not.
GtkBorder frame_of(GtkWindow* window) {
  // The theme picks the frame's style classes when the window is realized.
  gtk_widget_realize(GTK_WIDGET(window));
  GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
  GtkBorder padding{};
  GtkBorder border{};
  gtk_style_context_get_padding(style, &padding);
  gtk_style_context_get_border(style, &border);
  return GtkBorder{
      .left = static_cast<gint16>(padding.left + border.left),
      .right = static_cast<gint16>(padding.right + border.right),
      .top = static_cast<gint16>(padding.top + border.top),
      .bottom = static_cast<gint16>(padding.bottom + border.bottom),
  };
}

}  // namespace

NativeWindow::Impl::Impl(EventLoop::Impl& loop_impl, GtkWindow* gtk_window, GtkOverlay* content,
                         shell::StyleMask style_mask)
    : loop(loop_impl), window(gtk_window), overlay(content), style(style_mask) {
  g_object_set_data(G_OBJECT(window), IMPL_KEY, this);
  signals.emplace_back(window, "close-request", G_CALLBACK(on_close_request), this);
  signals.emplace_back(window, "notify::default-width", G_CALLBACK(on_default_size), this);
  signals.emplace_back(window, "notify::default-height", G_CALLBACK(on_default_size), this);
  signals.emplace_back(window, "notify::is-active", G_CALLBACK(on_is_active), this);
  signals.emplace_back(window, "notify::fullscreened", G_CALLBACK(on_fullscreened), this);

  GtkEventController* presses = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(presses, GTK_PHASE_CAPTURE);
  signals.emplace_back(presses, "event", G_CALLBACK(on_pointer_event), this);
  gtk_widget_add_controller(GTK_WIDGET(window), presses);

  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  signals.emplace_back(keys, "key-pressed", G_CALLBACK(on_key_pressed), this);
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
  if (loop.menu) gtk::install_menu_keys(window, loop.application.get(), loop.menu->keys());
}

NativeWindow::Impl::~Impl() {
  if (unanswered_full_screen != 0) g_source_remove(unanswered_full_screen);
  controls.reset();
  // Before the window goes: destroying it emits signals of its own.
  signals.clear();
  g_object_set_data(G_OBJECT(window), IMPL_KEY, nullptr);
  gtk_window_destroy(window);
}

NativeWindow::Impl* NativeWindow::Impl::of(GtkWindow* window) {
  return window ? static_cast<Impl*>(g_object_get_data(G_OBJECT(window), IMPL_KEY)) : nullptr;
}

void NativeWindow::Impl::enter_full_screen() {
  if (observer) observer->full_screen_starting(true);
  gtk_window_fullscreen(window);
  await_full_screen_answer();
}

void NativeWindow::Impl::leave_full_screen() {
  if (observer) observer->full_screen_starting(false);
  gtk_window_unfullscreen(window);
  await_full_screen_answer();
}

void NativeWindow::Impl::await_full_screen_answer() {
  if (unanswered_full_screen != 0) g_source_remove(unanswered_full_screen);
  unanswered_full_screen = g_timeout_add(FULL_SCREEN_ANSWER_MS, on_full_screen_unanswered, this);
}

void NativeWindow::Impl::full_screen_answered() {
  if (unanswered_full_screen != 0) {
    g_source_remove(unanswered_full_screen);
    unanswered_full_screen = 0;
  }
  if (observer) observer->full_screen_changed(gtk_window_is_fullscreen(window));
}

void NativeWindow::Impl::toggle_full_screen() {
  if (gtk_window_is_fullscreen(window)) {
    leave_full_screen();
  } else {
    enter_full_screen();
  }
}

void NativeWindow::Impl::edit(shell::MenuAction action) {
  if (editing_target) editing_target(action);
}

NativeWindow::NativeWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NativeWindow::NativeWindow(NativeWindow&&) noexcept = default;
NativeWindow& NativeWindow::operator=(NativeWindow&&) noexcept = default;
NativeWindow::~NativeWindow() = default;

void NativeWindow::set_observer(WindowObserver* observer) { impl_->observer = observer; }

void NativeWindow::show() {
  // After the work queued before it, such as entering full screen at start:
  // a state asked for before the window is first shown is part of its first
  // configuration (Wayland's initial state), not a change the compositor may
  // apply to the window while it maps it at its old size.
  queue_on_main_loop([window = gtk::retain(impl_->window)] { gtk_window_present(window.get()); });
}

void NativeWindow::request_redraw() {
  gtk_widget_queue_draw(GTK_WIDGET(impl_->window));
  impl_->loop.post(RedrawRequested{});
}

bool NativeWindow::is_minimised() const {
  GdkToplevel* toplevel = toplevel_of(impl_->window);
  return toplevel && (gdk_toplevel_get_state(toplevel) & GDK_TOPLEVEL_STATE_MINIMIZED) != 0;
}

void NativeWindow::minimise() { gtk_window_minimize(impl_->window); }

bool NativeWindow::is_shown() const { return gtk_widget_get_mapped(GTK_WIDGET(impl_->window)); }

bool NativeWindow::is_full_screen() const { return gtk_window_is_fullscreen(impl_->window); }

void NativeWindow::enter_full_screen() { impl_->enter_full_screen(); }

void NativeWindow::leave_full_screen() { impl_->leave_full_screen(); }

std::optional<MonitorId> NativeWindow::monitor_id() const {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(impl_->window));
  if (!surface) return std::nullopt;
  GdkMonitor* monitor =
      gdk_display_get_monitor_at_surface(gdk_surface_get_display(surface), surface);
  const char* connector = monitor ? gdk_monitor_get_connector(monitor) : nullptr;
  // The connector names the monitor for as long as it stays plugged in.
  if (!connector) return std::nullopt;
  return connector;
}

shell::StyleMask NativeWindow::style_mask() const { return impl_->style; }

void NativeWindow::set_style_mask(shell::StyleMask mask) {
  impl_->style = mask;
  gtk_window_set_resizable(impl_->window, mask.has(StyleMaskBit::Resizable));
  gtk_window_set_deletable(impl_->window, mask.has(StyleMaskBit::Closable));
}

void NativeWindow::begin_drag(const WindowPress& window_press) {
  const WindowPress::Impl* press = &window_press.impl();
  GdkToplevel* toplevel = toplevel_of(impl_->window);
  if (press != impl_->held_press.get() || !toplevel) return;
  // The release may be on its way while the page's message is handled: X11
  // answers this from the server's own pointer state. A window manager's move
  // begun after the release would wait for another one and swallow the
  // presses meanwhile.
  GdkModifierType buttons{};
  gdk_surface_get_device_position(GDK_SURFACE(toplevel), press->device.get(), nullptr, nullptr,
                                  &buttons);
  if (press->button >= 1 && press->button <= 5 &&
      (buttons & (GDK_BUTTON1_MASK << (press->button - 1))) == 0) {
    return;
  }
  gdk_toplevel_begin_move(toplevel, press->device.get(), static_cast<int>(press->button), press->x,
                          press->y, press->time);
}

std::expected<NativeWindow, NativeWindowError> create_native_window(
    EventLoop& loop, const shell::WindowAttributes& attributes) {
  EventLoop::Impl& loop_impl = loop.impl();

  GtkWidget* widget = gtk_window_new();
  if (!widget) return std::unexpected(NativeWindowError{"creating the native window failed"});
  GtkWindow* window = GTK_WINDOW(widget);
  gtk::install_window_style(gtk_widget_get_display(widget));
  GtkWidget* overlay = gtk_overlay_new();
  if (!overlay) {
    gtk_window_destroy(window);
    return std::unexpected(NativeWindowError{"creating the view failed"});
  }
  gtk_window_set_application(window, loop_impl.application.get());
  // The application's name as the title: never shown in the title bar, but
  // task lists and window switchers use it.
  gtk_window_set_title(window, g_get_application_name());
  gtk_window_set_child(window, overlay);
  // Until the web view fills it, an empty content area.
  gtk_overlay_set_child(GTK_OVERLAY(overlay), gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));

  GMenuModel* menu = loop_impl.menu ? loop_impl.menu->button_menu() : nullptr;
  auto controls = attributes.see_through_title_bar
                      ? gtk::WindowControls::floating(window, GTK_OVERLAY(overlay), menu)
                      : gtk::WindowControls::header_bar(window, GTK_OVERLAY(overlay), menu);
  const int width = static_cast<int>(std::lround(attributes.content_size.width));
  // A header bar sits above the content, so the window grows by its height.
  const int height = static_cast<int>(std::lround(attributes.content_size.height)) +
                     controls->height_above_content(width);
  const GtkBorder frame = frame_of(window);
  gtk_window_set_default_size(window, width + frame.left + frame.right,
                              height + frame.top + frame.bottom);

  auto impl = std::make_unique<NativeWindow::Impl>(loop_impl, window, GTK_OVERLAY(overlay),
                                                   attributes.style_mask);
  impl->controls = std::move(controls);
  NativeWindow native(std::move(impl));
  native.set_style_mask(attributes.style_mask);
  return native;
}

namespace gtk {

void set_content(NativeWindow& window, GtkWidget* content) {
  gtk_widget_set_hexpand(content, TRUE);
  gtk_widget_set_vexpand(content, TRUE);
  GtkEventController* activations = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(activations, GTK_PHASE_CAPTURE);
  g_signal_connect(activations, "event", G_CALLBACK(on_content_event), &window.impl());
  gtk_widget_add_controller(content, activations);
  gtk_overlay_set_child(window.impl().overlay, content);
}

}  // namespace gtk
}  // namespace quillmere::platform
