// Moving the window with the pointer, from a press it reported.
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/native_window.hpp"

namespace quillmere::platform {

struct WindowPress::Impl {
  gtk::GObjectPtr<GdkDevice> device;
  guint button = 0;
  // Surface coordinates.
  double x = 0;
  double y = 0;
  guint32 time = 0;
};

namespace gtk {

// Reports each button press on the window to the observer, before the
// content has it, and keeps the newest until its button is released.
class WindowDrag {
 public:
  // `window` must outlive this; `observer` is the window's observer, read
  // at each press.
  WindowDrag(GtkWindow* window, WindowObserver* const& observer);

  // Lets the window manager move the window from `press` if it is the
  // newest and its button is still down.
  void begin(const WindowPress& press) const;

 private:
  static gboolean on_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer self) noexcept;

  GtkWindow* window_;
  WindowObserver* const& observer_;
  std::shared_ptr<const WindowPress::Impl> held_;
  SignalConnection events_;
};

}  // namespace gtk
}  // namespace quillmere::platform
