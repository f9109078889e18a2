// Keys the window acts on after its focused widget has had them: the menu's
// key equivalents and the view's history keys. GTK's application
// accelerators run before the focused widget sees a key, so they would keep
// every such key from the page.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"
#include "shell/menu.hpp"

namespace quillmere::platform::gtk {

struct WindowKey {
  GObjectPtr<GtkShortcutTrigger> trigger;
  shell::KeyOrder order;
  std::function<void()> run;
};

// On every key press that matches one of `keys`, the window's focused widget
// (the web view, which hands the key to the page) gets it first; then the
// key runs as its order says. A window may take several lists.
void install_window_keys(GtkWindow* window, std::vector<WindowKey> keys);

}  // namespace quillmere::platform::gtk
