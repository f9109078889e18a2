// The window destroyed by another X client (a tool, or a window manager that
// crashed): the run ends as Quit ends it, with status 0 and one line on
// standard error. GTK 4.8 itself aborts on the DestroyNotify of a surface it
// did not destroy (an assertion on its EGL window, drawn with GL or not),
// and ends the process on the X errors of what it still draws there; so GDK
// sees neither. Nothing to do on Wayland, where no client can destroy
// another's surface.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/window/event_loop_impl.hpp"

namespace quillmere::platform::gtk {

class WindowGone {
 public:
  // `window` and `loop` must outlive this. One window at a time.
  WindowGone(GtkWindow* window, EventLoop::Impl& loop);
  WindowGone(const WindowGone&) = delete;
  WindowGone& operator=(const WindowGone&) = delete;
  ~WindowGone();

 private:
  static gboolean on_x_event(GdkDisplay*, gpointer x_event, gpointer self) noexcept;
  static gboolean on_idle_end(gpointer self) noexcept;
  // Once, from the first sign: the run ends from the main loop.
  void gone();

  GtkWindow* window_;
  EventLoop::Impl& loop_;
  guint end_source_ = 0;
  std::optional<SignalConnection> x_events_;
};

}  // namespace quillmere::platform::gtk
