/*
 * Turns the menu model into GActions on the application, a GMenu for its menu bar and a list of
 * keys, tied together by the action's name. Activating an action reaches on_activate, which runs
 * the closure stored for it; that closure posts an event to the loop or acts on the active window.
 * Everything is built in the constructor, and the loop's Impl owns the result.
 */
#include "platform/gtk/window/app_menu.hpp"

#include <string>
#include <vector>

#include "platform/app_menu.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/keys/accelerator.hpp"
#include "platform/gtk/window/native_window_impl.hpp"

namespace quillmere::platform {
namespace gtk {
namespace {

using shell::MenuAction;

// Id 7 gives the action "menu-item-7", which the menu refers to as "app.menu-item-7".
std::string action_id(shell::MenuId id) { return "menu-item-" + std::to_string(id.value); }

// F10 opens the main menu, as in GTK's own applications: the keyboard's
// way to the menu.
constexpr const char* MAIN_MENU_ACTION = "main-menu";
constexpr const char* MAIN_MENU_KEY = "F10";

NativeWindow::Impl* active_window(EventLoop::Impl& loop) {
  return NativeWindow::Impl::of(gtk_application_get_active_window(loop.application.get()));
}

// Quit is handled before the window is looked up, so it works with no window open; the other
// actions then do nothing.
void run_native_action(EventLoop::Impl& loop, MenuAction action) {
  if (action == MenuAction::Quit) {
    // The page has its say first (handle_event).
    loop.post(QuitRequested{});
    return;
  }
  NativeWindow::Impl* window = active_window(loop);
  if (!window) return;
  switch (action) {
    // No application hiding on Linux: Hide minimises like "Minimize".
    case MenuAction::Hide:
    case MenuAction::Minimise:
      gtk_window_minimize(window->window);
      return;
    case MenuAction::ToggleFullScreen:
      window->full_screen->toggle();
      return;
    case MenuAction::Copy:
    case MenuAction::Cut:
    case MenuAction::Paste:
    case MenuAction::Undo:
    case MenuAction::Redo:
    case MenuAction::SelectAll:
      window->edit(action);
      return;
    // Not reached, as Quit returned above; it is listed because the switch has no default.
    case MenuAction::Quit:
      return;
  }
}

// `action` needs the "app." prefix of the application's actions. The menu copies the item, so the
// local reference can go.
void append_item(GMenu* section, const std::string& title, const std::string& action,
                 const std::string& shown_key) {
  const auto item = adopt(g_menu_item_new(title.c_str(), action.c_str()));
  g_menu_item_set_attribute(item.get(), "accel", "s", shown_key.c_str());
  g_menu_append_item(section, item.get());
}

}  // namespace

// Shared by native items, custom items and the main menu key: what differs is the stored closure.
void AppMenu::on_activate(GSimpleAction*, GVariant*, gpointer action) noexcept {
  auto& self = *static_cast<Action*>(action);
  guard_c_callback(self.what, self.run);
}

// The entry is stored first because the signal handler needs its address. The application takes
// its own reference to the action, and a later action with the same id replaces it there.
void AppMenu::add_action(const std::string& id, const char* what,
                         std::move_only_function<void()> run) {
  Action& target = actions_.emplace_back(what, std::move(run));
  const auto action = adopt(g_simple_action_new(id.c_str(), nullptr));
  // signals_ is declared after actions_ and so destroyed before it, while the entries its handlers
  // point to still exist.
  signals_.emplace_back(action.get(), "activate", G_CALLBACK(on_activate), &target);
  g_action_map_add_action(G_ACTION_MAP(loop_.application.get()), G_ACTION(action.get()));
}

// The keys go to the window's own key handling rather than to GTK's
// application accelerators, which would run before the page sees them.
void AppMenu::add_keys(const std::string& action, const std::vector<std::string>& keys,
                       shell::KeyOrder order) {
  for (const auto& key : keys) {
    // Null for a string GTK cannot parse; that key is skipped and the action stays reachable from
    // the menu. The name is stored without "app.", as the Quit keys of dialogs compare it with the
    // bare id.
    GtkShortcutTrigger* trigger = gtk_shortcut_trigger_parse_string(key.c_str());
    if (trigger) keys_.push_back(MenuKey{adopt(trigger), action, order});
  }
}

// Separators become section breaks, the way GMenu draws them.
GObjectPtr<GMenu> AppMenu::menu_model(const shell::Menu& menu) {
  auto model = adopt(g_menu_new());
  auto section = adopt(g_menu_new());
  // Empty sections are dropped, so leading, trailing or doubled separators leave no gap: A,
  // separator, separator, B gives the sections [A] and [B].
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
      // The closure holds the action by value and the loop by reference, so it does not depend on
      // `menu` once the constructor is done.
      add_action(id, "a native menu item",
                 [&loop = loop_, action = item->action] { run_native_action(loop, action); });
      // Must hold at least one key, since front() is read below. All of them run the item, but the
      // menu shows only the first.
      const auto keys = accelerators_for(*item);
      add_keys(id, keys, info.key_order);
      append_item(section.get(), item->title, "app." + id, keys.front());
    } else if (const auto* custom = std::get_if<shell::CustomItem>(&entry)) {
      const std::string id = action_id(custom->id);
      add_action(id, "a custom menu item", [&loop = loop_, id = custom->id] {
        loop.post(MenuActivation{id, MenuOrigin::MenuBar});
      });
      const std::string key = accelerator(custom->key_equivalent);
      add_keys(id, {key}, shell::CUSTOM_ITEM_KEY_ORDER);
      append_item(section.get(), custom->title, "app." + id, key);
    } else {
      close_section();
    }
  }
  // No separator follows the last items; without this call they would be missing from the menu.
  close_section();
  return model;
}

AppMenu::AppMenu(EventLoop::Impl& loop, const shell::MenuBar& menu_bar) : loop_(loop) {
  const auto bar = adopt(g_menu_new());
  for (const auto& menu : menu_bar.menus) {
    const auto model = menu_model(menu);
    g_menu_append_submenu(bar.get(), menu.title.c_str(), G_MENU_MODEL(model.get()));
    // The window's menu button opens the first menu directly.
    if (!button_menu_) button_menu_ = retain(G_MENU_MODEL(model.get()));
  }
  // Set once all submenus are in place; the application keeps its own reference to the bar.
  gtk_application_set_menubar(loop_.application.get(), G_MENU_MODEL(bar.get()));
  add_action(MAIN_MENU_ACTION, "the main menu key", [&loop] {
    NativeWindow::Impl* window = active_window(loop);
    if (window && window->title_bar) window->title_bar->open_main_menu();
  });
  // After the page, whatever it does with the key: no page keeps the keyboard from the menu.
  add_keys(MAIN_MENU_ACTION, {MAIN_MENU_KEY}, shell::KeyOrder::AfterPage);
}

}  // namespace gtk

// A second call destroys the earlier AppMenu before building the new one, so references from its
// keys() must not be kept across it.
void install_app_menu(EventLoop& loop, const shell::MenuBar& menu_bar) {
  loop.impl().menu.emplace(loop.impl(), menu_bar);
}

}  // namespace quillmere::platform
