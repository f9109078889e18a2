/*
 * Turns menu keys into window keys that activate the application's action by name, keeping their
 * order in the list.
 */
#include "platform/gtk/keys/menu_keys.hpp"

namespace quillmere::platform::gtk {

std::vector<WindowKey> as_window_keys(GtkApplication* application,
                                      const std::vector<MenuKey>& keys) {
  std::vector<WindowKey> window_keys;
  for (const MenuKey& key : keys) {
    // The trigger gets a reference of its own and the action name is copied, so the result does
    // not need `keys` to stay alive.
    window_keys.push_back(WindowKey{
        retain(key.trigger.get()), key.order, [application, action = key.action] {
          g_action_group_activate_action(G_ACTION_GROUP(application), action.c_str(), nullptr);
        }});
  }
  return window_keys;
}

}  // namespace quillmere::platform::gtk
