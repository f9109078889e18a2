// WebKitWebView takes every key press and, once the page has left it
// unhandled, sends the same event through the window again. Code that acts on
// a press on its way to the view sees it twice; this remembers the presses
// already acted on, so the second sight can be told apart.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <deque>

#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

class HandedBackPresses {
 public:
  // True the first time `event` is seen, which it then remembers; false when
  // it comes back, which it then forgets.
  bool first_sight(GdkEvent* event);

 private:
  // A press the page handled never comes back, and a slow page hands presses
  // back after later ones: the newest few are kept.
  static constexpr std::size_t MAX_AWAITED = 8;
  std::deque<OwnedPtr<GdkEvent, gdk_event_unref>> awaited_;
};

}  // namespace quillmere::platform::gtk
