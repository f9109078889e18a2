#include "platform/gtk/window/window_events.hpp"

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/window/event_loop_impl.hpp"

namespace quillmere::platform::gtk {
namespace {

WindowEvents& events_of(gpointer self) { return *static_cast<WindowEvents*>(self); }

// Whether a modal window of `parent`'s is shown: GTK then ignores the window
// manager's close of `parent`, whose input the modal window holds.
bool has_modal_window_shown(GtkWindow* parent) {
  const OwnedPtr<GList, g_list_free> toplevels(gtk_window_list_toplevels());
  bool found = false;
  for (GList* item = toplevels.get(); item && !found; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    found = window != parent && gtk_window_get_transient_for(window) == parent &&
            gtk_window_get_modal(window) && gtk_widget_get_mapped(GTK_WIDGET(window));
  }
  return found;
}

}  // namespace

WindowEvents::WindowEvents(GtkWindow* window, EventLoop::Impl& loop,
                           WindowObserver* const& observer)
    : window_(window), loop_(loop), observer_(observer), gone_(window, loop) {
  signals_.emplace_back(window, "close-request", G_CALLBACK(on_close_request), this);
  // An emission hook runs before the window's own handler of its surface's
  // events, which drops the close while a dialog is up.
  surface_event_signal_ = g_signal_lookup("event", GDK_TYPE_SURFACE);
  surface_event_hook_ =
      g_signal_add_emission_hook(surface_event_signal_, 0, on_surface_event, this, nullptr);
  signals_.emplace_back(window, "notify::default-width", G_CALLBACK(on_resized), this);
  signals_.emplace_back(window, "notify::default-height", G_CALLBACK(on_resized), this);
  signals_.emplace_back(window, "notify::is-active", G_CALLBACK(on_focus_changed), this);

  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  signals_.emplace_back(keys, "key-pressed", G_CALLBACK(on_key_pressed), this);
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
}

WindowEvents::~WindowEvents() {
  g_signal_remove_emission_hook(surface_event_signal_, surface_event_hook_);
}

// The window manager's close while one of the window's dialogs is up means
// what it means without one: the program's way out, which the dialog does
// not block, as the menu's Quit keys in it do not.
gboolean WindowEvents::on_surface_event(GSignalInvocationHint*, guint count, const GValue* values,
                                        gpointer self) noexcept {
  return guard_c_callback("the window manager's close", [&]() -> gboolean {
    auto& events = events_of(self);
    if (count < 2) return TRUE;
    auto* surface = static_cast<GdkSurface*>(g_value_get_object(&values[0]));
    auto* event = static_cast<GdkEvent*>(g_value_peek_pointer(&values[1]));
    if (event && gdk_event_get_event_type(event) == GDK_DELETE &&
        surface == gtk_native_get_surface(GTK_NATIVE(events.window_)) &&
        has_modal_window_shown(events.window_)) {
      events.loop_.post(WindowEvent{WindowEventKind::CloseRequested});
    }
    return TRUE;
  });
}

gboolean WindowEvents::on_close_request(GtkWindow*, gpointer self) noexcept {
  return guard_c_callback("the close request", [&]() -> gboolean {
    // The window stays open; the callback decides what a close request means.
    events_of(self).loop_.post(WindowEvent{WindowEventKind::CloseRequested});
    return TRUE;
  });
}

void WindowEvents::on_resized(GObject*, GParamSpec*, gpointer self) noexcept {
  guard_c_callback("a resize",
                   [&] { events_of(self).loop_.post(WindowEvent{WindowEventKind::Resized}); });
}

void WindowEvents::on_focus_changed(GObject*, GParamSpec*, gpointer self) noexcept {
  guard_c_callback("a focus change",
                   [&] { events_of(self).loop_.post(WindowEvent{WindowEventKind::FocusChanged}); });
}

// Escape, before the page has it: the page could keep it to itself.
gboolean WindowEvents::on_key_pressed(GtkEventControllerKey*, guint keyval, guint,
                                      GdkModifierType state, gpointer self) noexcept {
  return guard_c_callback("a key press", [&]() -> gboolean {
    WindowObserver* observer = events_of(self).observer_;
    const bool escape =
        keyval == GDK_KEY_Escape && (state & gtk_accelerator_get_default_mod_mask()) == 0;
    return escape && observer && observer->escape_pressed() ? GDK_EVENT_STOP : GDK_EVENT_PROPAGATE;
  });
}

}  // namespace quillmere::platform::gtk
