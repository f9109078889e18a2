/*
 * Attaches a capture-phase legacy controller to a widget and returns the connection of its
 * handler, which the caller must keep for the handler to stay connected.
 */
#include "platform/gtk/keys/events_first.hpp"

namespace quillmere::platform::gtk {

SignalConnection connect_events_first(GtkWidget* widget, GCallback on_event, gpointer data) {
  GtkEventController* controller = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  SignalConnection connection(controller, "event", on_event, data);
  // The widget takes over the controller's reference here; the connection holds only a weak one.
  gtk_widget_add_controller(widget, controller);
  return connection;
}

}  // namespace quillmere::platform::gtk
