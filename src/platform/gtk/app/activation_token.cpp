#include "platform/gtk/app/activation_token.hpp"

#include <gdk/wayland/gdkwayland.h>

namespace quillmere::platform::gtk {

// Launchers pass the token in XDG_ACTIVATION_TOKEN (xdg-activation-v1), but
// GTK 4.8 takes one from DESKTOP_STARTUP_ID only; without it a second launch
// asks the running instance to present itself with a token of its own, which
// compositors that check tokens refuse. Can go once GTK reads
// XDG_ACTIVATION_TOKEN itself. A token is good for one activation, so the
// programs this one starts do not inherit it.
void adopt_activation_token(GdkDisplay* display) {
  const char* token = g_getenv("XDG_ACTIVATION_TOKEN");
  if (!token) return;
  if (GDK_IS_WAYLAND_DISPLAY(display) && !gdk_display_get_startup_notification_id(display)) {
    gdk_wayland_display_set_startup_notification_id(display, token);
  }
  g_unsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace quillmere::platform::gtk
