// Keys the window acts on after its focused widget has had them: the menu's
// key equivalents and the view's history keys. GTK's application
// accelerators run before the focused widget sees a key, so they would keep
// every such key from the page.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/keys/handed_back_presses.hpp"
#include "shell/menu.hpp"

namespace quillmere::platform::gtk {

struct WindowKey {
  GObjectPtr<GtkShortcutTrigger> trigger;
  shell::KeyOrder order;
  std::function<void()> run;
};

// While this lives, on every key press in `window` that matches one of
// `keys`, the window's focused widget (the web view, which hands the key to
// the page) gets it first; then the key runs as its order says. A window
// may take several lists.
class WindowKeys {
 public:
  WindowKeys(GtkWindow* window, std::vector<WindowKey> keys);
  WindowKeys(const WindowKeys&) = delete;
  WindowKeys& operator=(const WindowKeys&) = delete;

 private:
  static gboolean on_key_pressed(GtkEventControllerKey* controller, guint, guint, GdkModifierType,
                                 gpointer self) noexcept;
  bool handle(GtkEventControllerKey* controller);

  std::vector<WindowKey> keys_;
  // The presses whose AfterPage key ran, which WebKit may hand back.
  HandedBackPresses ran_for_;
  SignalConnection key_pressed_;
};

}  // namespace quillmere::platform::gtk
