// The menu's browsing section, which Linux users of a web application reach
// for: history, zoom, find, print, the address and what the program is.
// Portable data; a backend draws it beside the application menu.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/menu.hpp"

namespace quillmere::shell {

// On macOS the application menu is the document's alone; Linux users expect
// the browsing section beside it.
#ifdef __APPLE__
inline constexpr bool HAS_BROWSING_MENU = false;
#else
inline constexpr bool HAS_BROWSING_MENU = true;
#endif

enum class BrowsingCommand : std::uint8_t {
  Back,
  Forward,
  Reload,
  ZoomOut,
  // Shows the current zoom; choosing it goes back to 100 %.
  ZoomReset,
  ZoomIn,
  Find,
  Print,
  CopyAddress,
  OpenInBrowser,
  About,
};

// Who acts on an item's key: the menu only shows the keys that others
// already take, so that a key never acts twice.
enum class KeyHandler : std::uint8_t {
  // The menu runs the item when the page leaves the key unhandled.
  Menu,
  // The view's own history keys (Alt with an arrow, F5).
  View,
  // The page script's shortcut table (the zoom keys).
  PageScript,
};

struct BrowsingItem {
  std::string title;
  BrowsingCommand command;
  // Lower-case words joined by "-", for backends that name their actions.
  std::string_view id;
  // None for an item without a key.
  std::optional<KeyEquivalent> key;
  KeyHandler key_handler = KeyHandler::Menu;
};

// Items grouped as the menu shows them, each group apart from the next.
using BrowsingSection = std::vector<BrowsingItem>;

struct BrowsingMenu {
  std::vector<BrowsingSection> sections;
};

// `application_name` names the About item, trimmed. The zoom item starts at
// 100 % (zoom_title).
BrowsingMenu build_browsing_menu(std::string_view application_name);

// The zoom item's title for what the page script stored under "htmlZoom":
// "110 %". Only a value the script could have stored counts (a whole
// percentage from 30 to 200); anything else, or nothing, is 100 %.
std::string zoom_title(std::optional<std::string_view> stored_zoom);

// The page script's own zoom steps, which the zoom items call in the page's
// main frame so that they and its keys move the same remembered zoom. Each
// gives back the zoom stored afterwards; none for the other commands.
std::optional<std::string_view> zoom_script(BrowsingCommand command);
// Gives back the zoom stored, without changing it.
inline constexpr std::string_view STORED_ZOOM_SCRIPT = "window.localStorage.getItem('htmlZoom')";

}  // namespace quillmere::shell
