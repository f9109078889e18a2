// The application menu's key equivalents, run after the focused widget has
// had the key. GTK's application accelerators run before the focused widget
// sees a key, so they would keep every menu key from the page.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"
#include "shell/menu.hpp"

namespace quillmere::platform::gtk {

struct MenuKey {
  GObjectPtr<GtkShortcutTrigger> trigger;
  // The application's action, without the "app." prefix.
  std::string action;
  shell::KeyOrder order;
};

// On every key press that matches a menu key, the window's focused widget
// (the web view, which hands the key to the page) gets it first; then the
// item's action runs as its key order says. `application` is borrowed and
// `keys` must outlive the window.
void install_menu_keys(GtkWindow* window, GtkApplication* application,
                       const std::vector<MenuKey>& keys);

}  // namespace quillmere::platform::gtk
