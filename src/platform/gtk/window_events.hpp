// What the window reports as it happens: close requests, resizes and focus
// changes to the loop, Escape to the observer.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "platform/gtk/signal_connection.hpp"
#include "platform/native_window.hpp"

namespace quillmere::platform::gtk {

class WindowEvents {
 public:
  // `loop` and `window` must outlive this; `observer` is the window's
  // observer, read at each event.
  WindowEvents(GtkWindow* window, EventLoop::Impl& loop, WindowObserver* const& observer);

 private:
  static gboolean on_close_request(GtkWindow*, gpointer self) noexcept;
  static void on_resized(GObject*, GParamSpec*, gpointer self) noexcept;
  static void on_focus_changed(GObject*, GParamSpec*, gpointer self) noexcept;
  static gboolean on_key_pressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                                 gpointer self) noexcept;

  EventLoop::Impl& loop_;
  WindowObserver* const& observer_;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
