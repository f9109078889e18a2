// The application menu as data: one "App" menu of thirteen entries.
// Backends turn the entries into their own actions, menu models and key
// bindings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/flag_set.hpp"

namespace quillmere::shell {

// Key-equivalent modifier flags, with the bit values macOS gives them.
enum class Modifier : std::uint32_t {
  Shift = 1U << 17,
  Control = 1U << 18,
  Option = 1U << 19,
  Command = 1U << 20,
};

template <>
inline constexpr bool is_flag_enum<Modifier> = true;

using ModifierMask = FlagSet<Modifier>;

// What a native item asks of the application; no native item reaches the
// event loop.
enum class MenuAction : std::uint8_t {
  Hide,
  ToggleFullScreen,
  Minimise,
  Copy,
  Cut,
  Paste,
  Undo,
  Redo,
  SelectAll,
  Quit,
};

// When an item's key equivalent runs, the page having seen the key first.
enum class KeyOrder : std::uint8_t {
  // Only when the page leaves the key unhandled (an editor keeps its own
  // undo and selection and cancels the keys it takes).
  UnhandledByPage,
  // Whatever the page did with it: no page can keep the user from
  // minimising, leaving full screen or quitting.
  AfterPage,
};

// Everything a backend needs to know about an action, in one row each.
struct MenuActionInfo {
  MenuAction action;
  // The selector-style name, e.g. "toggleFullScreen:".
  std::string_view name;
  // Lower-case words joined by "-", for backends that name their actions.
  std::string_view id;
  KeyOrder key_order;
};

const MenuActionInfo& action_info(MenuAction action);

// The custom items (CloseWindow) always run after the page.
constexpr KeyOrder CUSTOM_ITEM_KEY_ORDER = KeyOrder::AfterPage;

// Given by build_app_menu to custom items; fixed for the run.
struct MenuId {
  std::uint16_t value = 0;
  bool operator==(const MenuId&) const = default;
};

// The debug rendering of the diagnostic lines, e.g. "MenuId(1)".
std::string debug_text(MenuId id);

struct KeyEquivalent {
  // One lower-case character.
  std::string key;
  ModifierMask modifiers;
  bool operator==(const KeyEquivalent&) const = default;
};

struct NativeItem {
  std::string title;
  MenuAction action;
  KeyEquivalent key_equivalent;
  bool operator==(const NativeItem&) const = default;
};

// An item whose activation travels through the event loop.
struct CustomItem {
  std::string title;
  MenuId id;
  KeyEquivalent key_equivalent;
  bool operator==(const CustomItem&) const = default;
};

struct Separator {
  bool operator==(const Separator&) const = default;
};

using MenuEntry = std::variant<NativeItem, Separator, CustomItem>;

struct Menu {
  std::string title;
  std::vector<MenuEntry> entries;
};

// The top-level menu: each item is enabled and opens its submenu.
struct MenuBar {
  std::vector<Menu> menus;
};

// The custom "CloseWindow" item, as the event-loop callback keeps it.
class CloseItem {
 public:
  explicit CloseItem(MenuId id) : id_(id) {}
  MenuId menu_id() const { return id_; }

 private:
  MenuId id_;
};

struct AppMenu {
  MenuBar menu_bar;
  CloseItem close_item;
};

// `application_name` is the running application's name; the "Hide" and
// "Quit" titles carry it, trimmed.
AppMenu build_app_menu(std::string_view application_name);

}  // namespace quillmere::shell
