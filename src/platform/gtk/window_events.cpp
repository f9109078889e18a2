/*
 * Turns one window's GTK signals into events posted to the loop, and asks the observer about
 * Escape on the spot, because GTK needs the answer to know whether the press goes on. The
 * constructor connects each handler with `this` as its data, so the object has to stay where it
 * was built while the connections last.
 */
#include "platform/gtk/window_events.hpp"

#include "platform/gtk/c_callback.hpp"
#include "platform/gtk/event_loop_impl.hpp"

namespace quillmere::platform::gtk {
namespace {

WindowEvents& events_of(gpointer self) { return *static_cast<WindowEvents*>(self); }

}  // namespace

WindowEvents::WindowEvents(GtkWindow* window, EventLoop::Impl& loop,
                           WindowObserver* const& observer)
    : loop_(loop), observer_(observer) {
  signals_.emplace_back(window, "close-request", G_CALLBACK(on_close_request), this);
  // Width and height notify separately, so a resize that changes both posts Resized twice.
  signals_.emplace_back(window, "notify::default-width", G_CALLBACK(on_resized), this);
  signals_.emplace_back(window, "notify::default-height", G_CALLBACK(on_resized), this);
  signals_.emplace_back(window, "notify::is-active", G_CALLBACK(on_focus_changed), this);

  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  signals_.emplace_back(keys, "key-pressed", G_CALLBACK(on_key_pressed), this);
  // The window takes over the controller's reference here, so nothing in this class frees it.
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
}

gboolean WindowEvents::on_close_request(GtkWindow*, gpointer self) noexcept {
  return guard_c_callback("the close request", [&]() -> gboolean {
    // The window stays open; the callback decides what a close request means.
    events_of(self).loop_.post(WindowEvent{WindowEventKind::CloseRequested});
    // TRUE keeps GTK's default handler, which would destroy the window, from running.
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
    // The mask drops the lock keys: Escape with Caps Lock on still counts, while Shift+Escape goes
    // on to the content.
    const bool escape =
        keyval == GDK_KEY_Escape && (state & gtk_accelerator_get_default_mod_mask()) == 0;
    return escape && observer && observer->escape_pressed() ? GDK_EVENT_STOP : GDK_EVENT_PROPAGATE;
  });
}

}  // namespace quillmere::platform::gtk
