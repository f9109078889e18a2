#include "platform/gtk/window/window_gone.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

// Xlib's internal header, for its error converters, defines min and max:
// after the standard headers.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <gdk/x11/gdkx.h>

#include "log/log.hpp"
#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform::gtk {
namespace {

// The watched window's X window; kept once it is gone, for the errors of
// what GTK still asks of it until the process ends.
Window watched_window = 0;
bool window_destroyed = false;
// Set at the first error that names the watched window as missing, which
// may come before its DestroyNotify is read.
bool window_missing = false;

// The errors of a missing window or pixmap, and Xlib's converters of them
// in place before these.
using ErrorConverter = Bool (*)(Display*, XErrorEvent*, xError*);
constexpr int MISSING_DRAWABLE_ERRORS[] = {BadWindow, BadPixmap, BadDrawable};
ErrorConverter earlier_converters[std::size(MISSING_DRAWABLE_ERRORS)] = {};

ErrorConverter& earlier_converter(int error_code) {
  const auto* found = std::ranges::find(MISSING_DRAWABLE_ERRORS, error_code);
  return earlier_converters[found - std::ranges::begin(MISSING_DRAWABLE_ERRORS)];
}

// One of this client's own resources, such as a pixmap made for the window.
bool made_by_this_client(const Display* display, XID id) {
  return (id & ~display->resource_mask) == display->resource_base;
}

// What GTK and cairo still ask of the window after another client destroyed
// it, before or after its DestroyNotify is read: a frame drawn through a
// shared-memory pixmap fails on the window (MIT-SHM's CreatePixmap, the copy
// to it), then on that pixmap, which was never made (freeing it). Decided
// as Xlib converts the error, before any error handler: GDK puts in a
// handler of its own whenever it traps errors, and that one ends the
// process on any error from outside its trap.
bool of_the_gone_window(const Display* display, const xError& error) {
  if (watched_window == 0) return false;
  if (error.resourceID == watched_window) {
    window_missing = true;
    return true;
  }
  return (window_missing || window_destroyed) && error.errorCode != BadWindow &&
         made_by_this_client(display, error.resourceID);
}

Bool convert_error(Display* display, XErrorEvent* event, xError* error) {
  if (of_the_gone_window(display, *error)) return False;
  const ErrorConverter earlier = earlier_converter(error->errorCode);
  return earlier ? earlier(display, event, error) : True;
}

// Once per process: Xlib keeps the converters per display, and the program
// has one.
void convert_missing_drawable_errors(Display* display) {
  static bool converting = false;
  if (std::exchange(converting, true)) return;
  for (const int code : MISSING_DRAWABLE_ERRORS) {
    earlier_converter(code) = XESetWireToError(display, code, convert_error);
  }
}

}  // namespace

WindowGone::WindowGone(GtkWindow* window, EventLoop::Impl& loop) : window_(window), loop_(loop) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  if (!GDK_IS_X11_DISPLAY(display)) return;
  x_events_.emplace(display, "xevent", G_CALLBACK(on_x_event), this);
  convert_missing_drawable_errors(gdk_x11_display_get_xdisplay(display));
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
    // The errors of what was asked of the window before now are read here,
    // and those of its drawables dropped above; GDK, which sets its own
    // handler while it traps errors, ignores those of everything asked from
    // now on.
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
