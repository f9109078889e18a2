#include "platform/gtk/window/window_gone.hpp"

#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>

#include "log/log.hpp"
#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform::gtk {
namespace {

// Xlib keeps one error handler per process: GDK's, which this one passes on
// to for every error but those of the window that is gone.
XErrorHandler gdk_error_handler = nullptr;
// The watched window's X window; kept once it is gone, for the errors of
// what GTK still asks of it until the process ends.
Window watched_window = 0;
bool window_destroyed = false;

// An Xlib error handler must not call Xlib: the end of the run is queued.
int on_x_error(Display* display, XErrorEvent* error) {
  const bool ours = watched_window != 0 && error->resourceid == watched_window &&
                    (error->error_code == BadWindow || error->error_code == BadDrawable);
  // What was still asked of the window after it went, before or after its
  // DestroyNotify was read.
  if (!ours) return gdk_error_handler ? gdk_error_handler(display, error) : 0;
  return 0;
}

}  // namespace

WindowGone::WindowGone(GtkWindow* window, EventLoop::Impl& loop) : window_(window), loop_(loop) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  if (!GDK_IS_X11_DISPLAY(display)) return;
  x_events_.emplace(display, "xevent", G_CALLBACK(on_x_event), this);
  XErrorHandler previous = XSetErrorHandler(on_x_error);
  if (previous != on_x_error) gdk_error_handler = previous;
}

WindowGone::~WindowGone() {
  if (end_source_) g_source_remove(end_source_);
  if (!window_destroyed) watched_window = 0;
}

gboolean WindowGone::on_x_event(GdkDisplay* display, gpointer x_event, gpointer self) noexcept {
  return guard_c_callback("an X event", [&]() -> gboolean {
    auto& watch = *static_cast<WindowGone*>(self);
    const auto* event = static_cast<const XEvent*>(x_event);
    // Known once GTK has made the window's X window, before its first event.
    if (!window_destroyed) {
      GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(watch.window_));
      watched_window = surface ? gdk_x11_surface_get_xid(surface) : 0;
    }
    const bool destroyed = event->type == DestroyNotify && watched_window != 0 &&
                           event->xdestroywindow.window == watched_window;
    if (!destroyed) return FALSE;
    window_destroyed = true;
    // The errors of what was asked of the window before now come to the
    // handler above; GDK, which sets its own handler while it traps errors,
    // ignores those of everything asked from now on.
    XSync(gdk_x11_display_get_xdisplay(display), False);
    gdk_x11_display_error_trap_push(display);
    watch.gone();
    // GDK must not see it.
    return TRUE;
  });
}

void WindowGone::gone() {
  if (end_source_) return;
  log::note("The window was destroyed by another program; quitting.");
  end_source_ = g_idle_add_full(G_PRIORITY_HIGH, on_idle_end, this, nullptr);
}

gboolean WindowGone::on_idle_end(gpointer self) noexcept {
  auto& watch = *static_cast<WindowGone*>(self);
  watch.end_source_ = 0;
  guard_c_callback("the window gone", [&] { watch.loop_.end(0); });
  return G_SOURCE_REMOVE;
}

}  // namespace quillmere::platform::gtk
