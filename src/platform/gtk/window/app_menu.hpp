// The application menu: the menu model as the application's GActions, a
// GMenu as its menu bar, and the key equivalents the windows run.
#pragma once

#include <gtk/gtk.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/event_loop.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/keys/menu_keys.hpp"
#include "shell/menu.hpp"

namespace quillmere::platform::gtk {

class AppMenu {
 public:
  // Native items act on the active window at once (Quit posts QuitRequested);
  // custom items post a menu activation to `loop`; F10 opens the active
  // window's main menu. `loop` must outlive this.
  AppMenu(EventLoop::Impl& loop, const shell::MenuBar& menu_bar);
  AppMenu(const AppMenu&) = delete;
  AppMenu& operator=(const AppMenu&) = delete;

  // The first menu, which the window's menu button opens directly; null
  // without menus.
  GMenuModel* button_menu() const { return button_menu_.get(); }
  // For each window's key handling.
  const std::vector<MenuKey>& keys() const { return keys_; }

 private:
  struct Action {
    // Names the action in a report of a failure.
    const char* what;
    std::move_only_function<void()> run;
  };

  static void on_activate(GSimpleAction*, GVariant*, gpointer action) noexcept;
  void add_action(const std::string& id, const char* what, std::move_only_function<void()> run);
  void add_keys(const std::string& action, const std::vector<std::string>& keys,
                shell::KeyOrder order);
  GObjectPtr<GMenu> menu_model(const shell::Menu& menu);

  EventLoop::Impl& loop_;
  GObjectPtr<GMenuModel> button_menu_;
  std::vector<MenuKey> keys_;
  // Where the handlers point: a deque keeps them in place as it grows.
  std::deque<Action> actions_;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
