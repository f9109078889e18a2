// The keys and mouse buttons Linux browsers go back, forward and reload with.
// They act natively rather than in the page script, so that they work on
// every page, whether its scripts ran or not, the program's own page
// included.
#pragma once

#include <webkit/webkit.h>

#include <optional>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/keys/window_keys.hpp"

namespace quillmere::platform::gtk {

// Alt+Left and Alt+Right go back and forward, a keyboard's own Back and
// Forward keys too, and F5 and the Reload key reload. The page sees each key
// first; F5 and the keyboard's keys run only when it leaves them unhandled,
// Alt with an arrow whatever it did (see KEYS). The mouse's back and forward
// buttons (8 and 9) go back and forward at once; the page never sees them,
// for WebKitGTK would hand them on as presses of the main button.
class HistoryControls {
 public:
  // `view` must outlive this, and `window` must hold it.
  HistoryControls(GtkWindow* window, WebKitWebView* view);

 private:
  static gboolean on_button(GtkEventControllerLegacy* controller, GdkEvent* event,
                            gpointer view) noexcept;

  std::optional<WindowKeys> keys_;
  std::optional<SignalConnection> buttons_;
};

}  // namespace quillmere::platform::gtk
