// Tells the observer of each real click, key press or touch on the content.
#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/keys/handed_back_presses.hpp"
#include "platform/native_window.hpp"

namespace quillmere::platform::gtk {

// Sees the events on their way to `content` (the view), not those on the
// title bar beside it; the events go on untouched.
class UserActivationWatch {
 public:
  // `content` must outlive this; `observer` is the window's observer, read
  // at each event.
  UserActivationWatch(GtkWidget* content, WindowObserver* const& observer);

 private:
  static gboolean on_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer self) noexcept;
  bool activates(GdkEvent* event);

  WindowObserver* const& observer_;
  // Key presses already counted.
  HandedBackPresses counted_keys_;
  SignalConnection events_;
};

}  // namespace quillmere::platform::gtk
