// The application menu's key equivalents, run after the focused widget has
// had the key. GTK's application accelerators run before the focused widget
// sees a key, so they would keep every menu key from the page.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/keys/window_keys.hpp"
#include "shell/menu.hpp"

namespace quillmere::platform::gtk {

struct MenuKey {
  GObjectPtr<GtkShortcutTrigger> trigger;
  // The application's action, without the "app." prefix.
  std::string action;
  shell::KeyOrder order;
};

// The menu keys as a window's keys (see WindowKeys): each activates its
// action in `application`, which must outlive them.
std::vector<WindowKey> as_window_keys(GtkApplication* application,
                                      const std::vector<MenuKey>& keys);

}  // namespace quillmere::platform::gtk
