// A handler of every event a widget gets, ahead of the widget's own handling.
#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

// `on_event` has the signature of GtkEventControllerLegacy's "event" and runs
// in the capture phase; returning TRUE keeps the event from the widget.
SignalConnection connect_events_first(GtkWidget* widget, GCallback on_event, gpointer data);

}  // namespace quillmere::platform::gtk
