#include "platform/gtk/app/activation_token.hpp"

#if !GTK_CHECK_VERSION(4, 14, 0)
#include <gdk/wayland/gdkwayland.h>
#endif

namespace quillmere::platform::gtk {

// Launchers pass the token in XDG_ACTIVATION_TOKEN (xdg-activation-v1). GTK
// 4.14 takes it from there as it loads, and takes it out of the environment;
// GTK 4.8 takes one from DESKTOP_STARTUP_ID only, and without it a second
// launch asks the running instance to present itself with a token of its own,
// which compositors that check tokens refuse. A token is good for one
// activation, so the programs this one starts do not inherit it.
void adopt_activation_token([[maybe_unused]] GdkDisplay* display) {
  const char* token = g_getenv("XDG_ACTIVATION_TOKEN");
  if (!token) return;
#if !GTK_CHECK_VERSION(4, 14, 0)
  if (GDK_IS_WAYLAND_DISPLAY(display) && !gdk_display_get_startup_notification_id(display)) {
    gdk_wayland_display_set_startup_notification_id(display, token);
  }
#endif
  g_unsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace quillmere::platform::gtk
