/*
 * Names the program in two steps around the opening of the display: the first needs no display,
 * while the second sets the class on the one already open and does nothing outside X11.
 */
#include "platform/gtk/app/window_class.hpp"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace quillmere::platform::gtk {

void name_program(const std::string& application_id) { g_set_prgname(application_id.c_str()); }

void name_window_class(const std::string& application_id) {
#ifdef GDK_WINDOWING_X11
  GdkDisplay* display = gdk_display_get_default();
  if (GDK_IS_X11_DISPLAY(display)) {
    // GTK would otherwise capitalise the program name's first letter.
    gdk_x11_display_set_program_class(display, application_id.c_str());
  }
#else
  (void)application_id;
#endif
}

}  // namespace quillmere::platform::gtk
