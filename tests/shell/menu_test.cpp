/*
 * Builds the application menu as plain data and checks its entries, titles, shortcuts and ids
 * without showing it. Native items are checked through action_info, which gives an action's name
 * and its place in key handling, while the one custom item is tied to the menu by its id. The
 * other tests vary the application name and look at the key order of the native actions.
 */
#include "shell/menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace quillmere::shell {
namespace {

// These are AppKit's modifier flags, bits 17, 18 and 20. They combine with |, so SHIFT | COMMAND
// is 131072 + 1048576 = 1179648.
constexpr ModifierMask SHIFT = ModifierMask::from_bits(131072);
constexpr ModifierMask CONTROL = ModifierMask::from_bits(262144);
constexpr ModifierMask COMMAND = ModifierMask::from_bits(1048576);

struct ExpectedEntry {
  // Empty for a separator.
  std::string title;
  // The native action's name, or "custom" for the item that has no native action.
  std::string action;
  std::string key;
  ModifierMask modifiers;
};

TEST(AppMenu, HasOneAppMenuWithTheThirteenEntriesInOrder) {
  const AppMenu menu = build_app_menu("Quillmere");
  ASSERT_EQ(menu.menu_bar.menus.size(), 1U);
  const Menu& app_menu = menu.menu_bar.menus.front();
  EXPECT_EQ(app_menu.title, "App");

  const ExpectedEntry expected[] = {
      {"Hide Quillmere", "hide:", "h", COMMAND},
      {"Toggle Full Screen", "toggleFullScreen:", "f", CONTROL | COMMAND},
      {"Minimize", "performMiniaturize:", "m", COMMAND},
      {},
      {"Copy", "copy:", "c", COMMAND},
      {"Cut", "cut:", "x", COMMAND},
      {"Paste", "paste:", "v", COMMAND},
      {"Undo", "undo:", "z", COMMAND},
      {"Redo", "redo:", "z", SHIFT | COMMAND},
      {"Select All", "selectAll:", "a", COMMAND},
      {},
      {"CloseWindow", "custom", "w", COMMAND},
      {"Quit Quillmere", "terminate:", "q", COMMAND},
  };
  // Stops the test on a wrong count, so that the loop cannot index past the end of the entries.
  ASSERT_EQ(app_menu.entries.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    const MenuEntry& entry = app_menu.entries[i];
    const ExpectedEntry& want = expected[i];
    // An empty title is what marks a separator, so a row of {} needs no further field.
    if (want.title.empty()) {
      EXPECT_TRUE(std::holds_alternative<Separator>(entry));
    } else if (const auto* item = std::get_if<NativeItem>(&entry)) {
      EXPECT_EQ(item->title, want.title);
      EXPECT_EQ(action_info(item->action).name, want.action);
      // Redo is the lower-case "z" with SHIFT in the mask, not an upper-case key.
      EXPECT_EQ(item->key_equivalent, (KeyEquivalent{want.key, want.modifiers}));
    } else {
      // Reached for anything that is not native. A separator in the place of an item makes
      // std::get throw, which also fails the test.
      const auto& custom = std::get<CustomItem>(entry);
      // Catches a custom item standing where a native one is expected.
      EXPECT_EQ(want.action, "custom");
      EXPECT_EQ(custom.title, want.title);
      EXPECT_EQ(custom.key_equivalent, (KeyEquivalent{want.key, want.modifiers}));
      // The id in the entry and the one in close_item must agree, so that a chosen entry can be
      // recognised as the close item.
      EXPECT_EQ(custom.id, menu.close_item.menu_id());
    }
  }
}

TEST(AppMenu, HideAndQuitCarryTheTrimmedApplicationName) {
  // Only the end of the finished title is trimmed. The name with two leading spaces keeps them
  // after the joining space, which makes three, while its trailing space and tab go. An empty or
  // blank name leaves no space behind the verb.
  const struct {
    std::string name;
    std::string hide;
    std::string quit;
  } cases[] = {
      {"", "Hide", "Quit"},
      {"Quillmere", "Hide Quillmere", "Quit Quillmere"},
      {"  My  Notes \t", "Hide   My  Notes", "Quit   My  Notes"},
      {"\n", "Hide", "Quit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    const AppMenu menu = build_app_menu(c.name);
    const auto& entries = menu.menu_bar.menus.front().entries;
    // Hide is the first entry and Quit the last, as the order test above requires.
    EXPECT_EQ(std::get<NativeItem>(entries.front()).title, c.hide);
    EXPECT_EQ(std::get<NativeItem>(entries.back()).title, c.quit);
  }
}

TEST(AppMenu, CloseItemIdIsFixedAndRenderedWithItsDecimalValue) {
  const MenuId id = build_app_menu("Quillmere").close_item.menu_id();
  // The id does not depend on the application name.
  EXPECT_EQ(build_app_menu("").close_item.menu_id(), id);
  EXPECT_NE(debug_text(id).find(std::to_string(id.value)), std::string::npos);
  EXPECT_EQ(debug_text(MenuId{65535}), "MenuId(65535)");
}

TEST(AppMenu, OnlyEditingKeysCanBeTakenByThePage) {
  // The six editing actions act only on keys the page left unhandled, so a page can use those
  // shortcuts itself.
  const struct {
    MenuAction action;
    KeyOrder order;
  } cases[] = {
      {MenuAction::Hide, KeyOrder::AfterPage},
      {MenuAction::ToggleFullScreen, KeyOrder::AfterPage},
      {MenuAction::Minimise, KeyOrder::AfterPage},
      {MenuAction::Copy, KeyOrder::UnhandledByPage},
      {MenuAction::Cut, KeyOrder::UnhandledByPage},
      {MenuAction::Paste, KeyOrder::UnhandledByPage},
      {MenuAction::Undo, KeyOrder::UnhandledByPage},
      {MenuAction::Redo, KeyOrder::UnhandledByPage},
      {MenuAction::SelectAll, KeyOrder::UnhandledByPage},
      {MenuAction::Quit, KeyOrder::AfterPage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(action_info(c.action).name));
    EXPECT_EQ(action_info(c.action).key_order, c.order);
  }
}

}  // namespace
}  // namespace quillmere::shell
