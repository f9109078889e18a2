// The window's own requests to enter and leave full screen, each told to the
// observer when it starts and when the window system has answered it.
#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/native_window.hpp"

namespace quillmere::platform::gtk {

class FullScreenRequests {
 public:
  // `window` must outlive this; `observer` is the window's observer, read
  // at each change.
  FullScreenRequests(GtkWindow* window, WindowObserver* const& observer);
  FullScreenRequests(const FullScreenRequests&) = delete;
  FullScreenRequests& operator=(const FullScreenRequests&) = delete;
  ~FullScreenRequests();

  void enter();
  void leave();
  void toggle();

 private:
  static void on_full_screen_changed(GObject*, GParamSpec*, gpointer self) noexcept;
  static gboolean on_unanswered(gpointer self) noexcept;
  void await_answer();
  // The window system has reported the full-screen state, or will never.
  void answered();

  GtkWindow* window_;
  WindowObserver* const& observer_;
  // Ends a request that gets no answer; 0 when none waits.
  guint unanswered_ = 0;
  SignalConnection full_screen_changed_;
};

}  // namespace quillmere::platform::gtk
