#include "platform/gtk/decoration_layout.hpp"

#include "platform/gtk/gobject_ptr.hpp"

namespace quillmere::platform::gtk {
namespace {

// GTK's default: the window menu on the left, the three controls on the right.
constexpr const char* ALL_CONTROLS = "menu:minimize,maximize,close";

bool names_every_control(const std::string& layout) {
  for (const char* control : {"minimize", "maximize", "close"}) {
    if (layout.find(control) == std::string::npos) return false;
  }
  return true;
}

}  // namespace

std::string decoration_layout(GtkWidget* widget) {
  // On Wayland GTK reads the layout from the desktop's settings
  // (org.gnome.desktop.wm.preferences button-layout), whose default
  // "appmenu:close" leaves the mouse no way to minimise or maximise; on X11
  // without a settings daemon GTK's default draws all three.
  gchar* raw = nullptr;
  g_object_get(gtk_widget_get_settings(widget), "gtk-decoration-layout", &raw, nullptr);
  const GCharPtr owned(raw);
  std::string layout = owned ? owned.get() : "";
  return names_every_control(layout) ? layout : ALL_CONTROLS;
}

}  // namespace quillmere::platform::gtk
