#include "platform/gtk/decoration_layout.hpp"

#include "platform/gtk/gobject_ptr.hpp"
#include "shell/button_layout.hpp"

namespace quillmere::platform::gtk {

std::string decoration_layout(GtkWidget* widget) {
  // On X11 GTK reads the layout from the desktop's settings daemon
  // (XSETTINGS Gtk/DecorationLayout), on Wayland from GNOME's button-layout
  // setting or the settings portal; GNOME's default "appmenu:close" would
  // leave the mouse no way to minimise or maximise.
  gchar* raw = nullptr;
  g_object_get(gtk_widget_get_settings(widget), "gtk-decoration-layout", &raw, nullptr);
  const GCharPtr owned(raw);
  return shell::complete_button_layout(owned ? owned.get() : "");
}

}  // namespace quillmere::platform::gtk
