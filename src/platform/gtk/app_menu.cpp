/*
 * Turns the shell's menus into GActions on the application, key triggers in the loop and a GMenu
 * tree, tied together by a shared action id. A chosen item or a matched key leads to the action of
 * that id, whose handler receives a heap-allocated target naming the loop and the item. GLib owns
 * these targets through the signal connections, but the loop inside them is borrowed and must
 * outlive the actions.
 */
#include "platform/gtk/app_menu.hpp"

#include <string>
#include <vector>

#include "platform/gtk/accelerator.hpp"
#include "platform/gtk/c_callback.hpp"
#include "platform/gtk/native_window_impl.hpp"

namespace quillmere::platform::gtk {
namespace {

using shell::MenuAction;

// Id 7 gives "menu-item-7", which names the action and its keys; the GMenu entry refers to it as
// "app.menu-item-7", "app." being the application's action group.
std::string action_id(shell::MenuId id) { return "menu-item-" + std::to_string(id.value); }

struct NativeAction {
  EventLoop::Impl* loop;  // borrowed
  MenuAction action;
};

// F10 opens the main menu, as in GTK's own applications: the keyboard's
// way to the menu.
constexpr const char* MAIN_MENU_ACTION = "main-menu";
constexpr const char* MAIN_MENU_KEY = "F10";

struct MainMenuAction {
  EventLoop::Impl* loop;  // borrowed
};

struct CustomAction {
  EventLoop::Impl* loop;  // borrowed
  shell::MenuId id;
};

// Quit is handled before the window lookup, so it ends the run even when no window is active. Its
// case in the switch below is therefore not reached and only keeps the switch complete.
void run_native_action(NativeAction& target) {
  if (target.action == MenuAction::Quit) {
    target.loop->end(0);
    return;
  }
  NativeWindow::Impl* window =
      NativeWindow::Impl::of(gtk_application_get_active_window(target.loop->application.get()));
  if (!window) return;
  switch (target.action) {
    // No application hiding on Linux: Hide minimises like "Minimize".
    case MenuAction::Hide:
    case MenuAction::Minimise:
      gtk_window_minimize(window->window);
      return;
    case MenuAction::ToggleFullScreen:
      window->toggle_full_screen();
      return;
    case MenuAction::Copy:
    case MenuAction::Cut:
    case MenuAction::Paste:
    case MenuAction::Undo:
    case MenuAction::Redo:
    case MenuAction::SelectAll:
      window->edit(target.action);
      return;
    case MenuAction::Quit:
      return;
  }
}

// GLib calls this when the handler's closure goes, so a target lives as long as its connection.
// Target must be the type that was allocated, since the pointer arrives untyped.
template <class Target>
void free_target(gpointer target, GClosure*) noexcept {
  delete static_cast<Target*>(target);
}

void on_native_activate(GSimpleAction*, GVariant*, gpointer target) noexcept {
  gtk::guard_c_callback("a native menu item",
                        [&] { run_native_action(*static_cast<NativeAction*>(target)); });
}

void on_custom_activate(GSimpleAction*, GVariant*, gpointer target) noexcept {
  gtk::guard_c_callback("a custom menu item", [&] {
    const auto& custom = *static_cast<CustomAction*>(target);
    custom.loop->post(MenuActivation{custom.id, MenuOrigin::MenuBar});
  });
}

void on_main_menu_activate(GSimpleAction*, GVariant*, gpointer target) noexcept {
  gtk::guard_c_callback("the main menu key", [&] {
    NativeWindow::Impl* window = NativeWindow::Impl::of(gtk_application_get_active_window(
        static_cast<MainMenuAction*>(target)->loop->application.get()));
    if (window && window->controls) window->controls->open_main_menu();
  });
}

// Takes ownership of `target`; its type picks the matching free_target. The action map holds its
// own reference, so the local one may go at the end. Adding an id again drops the earlier action
// from the map.
template <class Target>
void add_action(GtkApplication* application, const std::string& id, GCallback activated,
                Target* target) {
  // No parameter type: the handlers take what they need from `target` instead of the variant.
  const auto action = adopt(g_simple_action_new(id.c_str(), nullptr));
  g_signal_connect_data(action.get(), "activate", activated, target, free_target<Target>,
                        GConnectFlags{});
  g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action.get()));
}

// The keys go to the window's own key handling rather than to GTK's
// application accelerators, which would run before the page sees them.
void add_keys(EventLoop::Impl& loop, const std::string& action,
              const std::vector<std::string>& keys, shell::KeyOrder order) {
  for (const auto& key : keys) {
    GtkShortcutTrigger* trigger = gtk_shortcut_trigger_parse_string(key.c_str());
    // A key GTK cannot parse is skipped; the item keeps its action and its other keys.
    if (trigger) loop.menu_keys.push_back(MenuKey{adopt(trigger), action, order});
  }
}

void append_item(GMenu* section, const std::string& title, const std::string& action,
                 const std::string& shown_key) {
  const auto item = adopt(g_menu_item_new(title.c_str(), action.c_str()));
  g_menu_item_set_attribute(item.get(), "accel", "s", shown_key.c_str());
  g_menu_append_item(section, item.get());
}

// Separators become section breaks, the way GMenu draws them.
GObjectPtr<GMenu> menu_model(EventLoop::Impl& loop, const shell::Menu& menu) {
  GtkApplication* application = loop.application.get();
  auto model = adopt(g_menu_new());
  auto section = adopt(g_menu_new());
  // Adds the current section only if it has items, then starts a new one. Separators at either end
  // or in a row thus leave no empty section: A, separator, separator, B gives the two sections A
  // and B.
  const auto close_section = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(section.get())) > 0) {
      g_menu_append_section(model.get(), nullptr, G_MENU_MODEL(section.get()));
    }
    section = adopt(g_menu_new());
  };
  for (const auto& entry : menu.entries) {
    if (const auto* item = std::get_if<shell::NativeItem>(&entry)) {
      const shell::MenuActionInfo& info = shell::action_info(item->action);
      const std::string id(info.id);
      add_action(application, id, G_CALLBACK(on_native_activate),
                 new NativeAction{&loop, item->action});
      // Each key triggers the action, but the menu entry carries just the first, so the list must
      // hold at least one.
      const auto keys = accelerators_for(*item);
      add_keys(loop, id, keys, info.key_order);
      append_item(section.get(), item->title, "app." + id, keys.front());
    } else if (const auto* custom = std::get_if<shell::CustomItem>(&entry)) {
      const std::string id = action_id(custom->id);
      add_action(application, id, G_CALLBACK(on_custom_activate),
                 new CustomAction{&loop, custom->id});
      const std::string key = accelerator(custom->key_equivalent);
      add_keys(loop, id, {key}, shell::CUSTOM_ITEM_KEY_ORDER);
      append_item(section.get(), custom->title, "app." + id, key);
    } else {
      close_section();
    }
  }
  // No separator follows the last items, so their section is closed here.
  close_section();
  return model;
}

}  // namespace

// Meant to run once for a loop whose application exists: a second call would append the keys
// again, while app_menu would stay the first menu of the first call.
void install_app_menu(EventLoop::Impl& loop, const shell::MenuBar& menu_bar) {
  const auto bar = adopt(g_menu_new());
  for (const auto& menu : menu_bar.menus) {
    const auto model = menu_model(loop, menu);
    g_menu_append_submenu(bar.get(), menu.title.c_str(), G_MENU_MODEL(model.get()));
    // The window's menu button opens the first menu directly.
    if (!loop.app_menu) loop.app_menu = retain(G_MENU_MODEL(model.get()));
  }
  gtk_application_set_menubar(loop.application.get(), G_MENU_MODEL(bar.get()));
  add_action(loop.application.get(), MAIN_MENU_ACTION, G_CALLBACK(on_main_menu_activate),
             new MainMenuAction{&loop});
  // After the page, whatever it does with the key: no page keeps the keyboard from the menu.
  add_keys(loop, MAIN_MENU_ACTION, {MAIN_MENU_KEY}, shell::KeyOrder::AfterPage);
}

}  // namespace quillmere::platform::gtk
