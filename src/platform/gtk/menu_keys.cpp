/*
 * Builds one window key per menu key, in the same order, and hands the finished list to the window
 * in a single call.
 */
#include "platform/gtk/menu_keys.hpp"

#include "platform/gtk/window_keys.hpp"

namespace quillmere::platform::gtk {

void install_menu_keys(GtkWindow* window, GtkApplication* application,
                       const std::vector<MenuKey>& keys) {
  std::vector<WindowKey> window_keys;
  for (const MenuKey& key : keys) {
    // The closure copies the action name but captures `application` as a bare pointer, which must
    // still be valid when the key runs.
    window_keys.push_back(WindowKey{
        retain(key.trigger.get()), key.order, [application, action = key.action] {
          g_action_group_activate_action(G_ACTION_GROUP(application), action.c_str(), nullptr);
        }});
  }
  install_window_keys(window, std::move(window_keys));
}

}  // namespace quillmere::platform::gtk
