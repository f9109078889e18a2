/*
 * Builds the application menu as plain data and answers look-ups about its actions. build_app_menu
 * creates the one custom id, puts it into the menu's close entry and returns it again in a
 * CloseItem, so that an activation can be matched to that entry. action_info reads a constant
 * table by the enumeration's value, which works because the table's order is checked at compile
 * time. No state is kept between calls.
 */
#include "shell/menu.hpp"

#include <array>
#include <utility>

#include "text/translation.hpp"

namespace quillmere::shell {
namespace {

constexpr ModifierMask COMMAND = Modifier::Command;

// Custom items are numbered from 1, in the order they are created.
constexpr MenuId FIRST_CUSTOM_ID{1};

// Returns a view into `text`, so the result must not outlive the characters it was given.
std::string_view trim_white_space(std::string_view text) {
  constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(WHITE_SPACE);
  // Text that is empty or all white space ends here, since the length below needs two real
  // positions.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(WHITE_SPACE);
  // Both ends are included: for " Hide " first is 1 and last is 4, which gives 4 characters.
  return text.substr(first, last - first + 1);
}

// `pattern`'s %s is the name; with an empty name the title is the word alone.
std::string titled_with_name(const char* pattern, std::string_view application_name) {
  // With an empty name "Hide %s" fills to "Hide " and is trimmed to "Hide"; a translation that
  // puts the name first loses its leading space the same way. The copy is made while the filled
  // text still exists.
  return std::string(trim_white_space(text::filled(pattern, {application_name})));
}

NativeItem native(std::string title, MenuAction action, std::string key,
                  ModifierMask modifiers = COMMAND) {
  return NativeItem{std::move(title), action, KeyEquivalent{std::move(key), modifiers}};
}

// In the enumeration's order.
constexpr std::array<MenuActionInfo, 10> ACTIONS{{
    {MenuAction::Hide, "hide:", "hide", KeyOrder::AfterPage},
    {MenuAction::ToggleFullScreen, "toggleFullScreen:", "toggle-full-screen", KeyOrder::AfterPage},
    {MenuAction::Minimise, "performMiniaturize:", "minimize", KeyOrder::AfterPage},
    {MenuAction::Copy, "copy:", "copy", KeyOrder::UnhandledByPage},
    {MenuAction::Cut, "cut:", "cut", KeyOrder::UnhandledByPage},
    {MenuAction::Paste, "paste:", "paste", KeyOrder::UnhandledByPage},
    {MenuAction::Undo, "undo:", "undo", KeyOrder::UnhandledByPage},
    {MenuAction::Redo, "redo:", "redo", KeyOrder::UnhandledByPage},
    {MenuAction::SelectAll, "selectAll:", "select-all", KeyOrder::UnhandledByPage},
    {MenuAction::Quit, "terminate:", "quit", KeyOrder::AfterPage},
}};

// A row left out of the ten is zero-filled and so reads as Hide, which fails here at any index but
// 0.
constexpr bool in_enumeration_order() {
  for (std::size_t i = 0; i < ACTIONS.size(); ++i) {
    if (static_cast<std::size_t>(ACTIONS[i].action) != i) return false;
  }
  return true;
}
static_assert(in_enumeration_order());

}  // namespace

// The reference is to the constant table and stays valid for the whole run. A value without a row
// makes at() throw std::out_of_range.
const MenuActionInfo& action_info(MenuAction action) {
  return ACTIONS.at(static_cast<std::size_t>(action));
}

std::string debug_text(MenuId id) { return "MenuId(" + std::to_string(id.value) + ")"; }

AppMenu build_app_menu(std::string_view application_name) {
  const CloseItem close_item(FIRST_CUSTOM_ID);
  Menu app_menu{
      _("App"),
      {
          native(titled_with_name(_("Hide %s"), application_name), MenuAction::Hide, "h"),
          native(_("Toggle Full Screen"), MenuAction::ToggleFullScreen, "f",
                 Modifier::Control | Modifier::Command),
          native(_("Minimize"), MenuAction::Minimise, "m"),
          Separator{},
          native(_("Copy"), MenuAction::Copy, "c"),
          native(_("Cut"), MenuAction::Cut, "x"),
          native(_("Paste"), MenuAction::Paste, "v"),
          native(_("Undo"), MenuAction::Undo, "z"),
          native(_("Redo"), MenuAction::Redo, "z", Modifier::Shift | Modifier::Command),
          native(_("Select All"), MenuAction::SelectAll, "a"),
          Separator{},
          CustomItem{_("CloseWindow"), close_item.menu_id(), KeyEquivalent{"w", COMMAND}},
          native(titled_with_name(_("Quit %s"), application_name), MenuAction::Quit, "q"),
      },
  };
  return AppMenu{MenuBar{{std::move(app_menu)}}, close_item};
}

}  // namespace quillmere::shell
