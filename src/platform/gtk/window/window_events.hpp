// What the window reports as it happens: close requests, resizes and focus
// changes to the loop, Escape to the observer; and the end of the run when
// another program destroys the window.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/window/window_gone.hpp"
#include "platform/native_window.hpp"

namespace quillmere::platform::gtk {

class WindowEvents {
 public:
  // `loop` and `window` must outlive this; `observer` is the window's
  // observer, read at each event.
  WindowEvents(GtkWindow* window, EventLoop::Impl& loop, WindowObserver* const& observer);
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;
  ~WindowEvents();

 private:
  static gboolean on_close_request(GtkWindow*, gpointer self) noexcept;
  static gboolean on_surface_event(GSignalInvocationHint*, guint count, const GValue* values,
                                   gpointer self) noexcept;
  static void on_resized(GObject*, GParamSpec*, gpointer self) noexcept;
  static void on_focus_changed(GObject*, GParamSpec*, gpointer self) noexcept;
  static gboolean on_key_pressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                                 gpointer self) noexcept;

  // Borrowed: owns this.
  GtkWindow* window_;
  EventLoop::Impl& loop_;
  WindowObserver* const& observer_;
  guint surface_event_signal_ = 0;
  gulong surface_event_hook_ = 0;
  std::vector<SignalConnection> signals_;
  WindowGone gone_;
};

}  // namespace quillmere::platform::gtk
