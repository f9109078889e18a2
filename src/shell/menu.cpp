#include "shell/menu.hpp"

#include <array>
#include <utility>

namespace quillmere::shell {
namespace {

constexpr ModifierMask COMMAND = static_cast<ModifierMask>(Modifier::Command);

// Custom items are numbered from 1, in the order they are created.
constexpr MenuId FIRST_CUSTOM_ID{1};

std::string_view trim_white_space(std::string_view text) {
  constexpr std::string_view white_space = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(white_space);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(white_space);
  return text.substr(first, last - first + 1);
}

std::string titled_with_name(std::string_view word, std::string_view application_name) {
  std::string title(word);
  title += ' ';
  title += application_name;
  return std::string(trim_white_space(title));
}

NativeItem native(std::string title, MenuAction action, std::string key,
                  ModifierMask modifiers = COMMAND) {
  return NativeItem{std::move(title), action, KeyEquivalent{std::move(key), modifiers}};
}

}  // namespace

std::string_view action_name(MenuAction action) {
  static constexpr std::array names{
      "hide:", "toggleFullScreen:", "performMiniaturize:", "copy:", "cut:", "paste:", "undo:",
      "redo:", "selectAll:",        "terminate:",
  };
  return names.at(static_cast<std::size_t>(action));
}

KeyOrder key_order(MenuAction action) {
  switch (action) {
    case MenuAction::Copy:
    case MenuAction::Cut:
    case MenuAction::Paste:
    case MenuAction::Undo:
    case MenuAction::Redo:
    case MenuAction::SelectAll:
      return KeyOrder::UnhandledByPage;
    case MenuAction::Hide:
    case MenuAction::ToggleFullScreen:
    case MenuAction::Minimize:
    case MenuAction::Quit:
      return KeyOrder::AfterPage;
  }
  return KeyOrder::AfterPage;
}

std::string debug_text(MenuId id) { return "MenuId(" + std::to_string(id.value) + ")"; }

AppMenu build_app_menu(std::string_view application_name) {
  const CloseItem close_item(FIRST_CUSTOM_ID);
  Menu app_menu{
      "App",
      {
          native(titled_with_name("Hide", application_name), MenuAction::Hide, "h"),
          native("Toggle Full Screen", MenuAction::ToggleFullScreen, "f",
                 Modifier::Control | Modifier::Command),
          native("Minimize", MenuAction::Minimize, "m"),
          Separator{},
          native("Copy", MenuAction::Copy, "c"),
          native("Cut", MenuAction::Cut, "x"),
          native("Paste", MenuAction::Paste, "v"),
          native("Undo", MenuAction::Undo, "z"),
          native("Redo", MenuAction::Redo, "z", Modifier::Shift | Modifier::Command),
          native("Select All", MenuAction::SelectAll, "a"),
          Separator{},
          CustomItem{"CloseWindow", close_item.menu_id(), KeyEquivalent{"w", COMMAND}},
          native(titled_with_name("Quit", application_name), MenuAction::Quit, "q"),
      },
  };
  return AppMenu{MenuBar{{std::move(app_menu)}}, close_item};
}

}  // namespace quillmere::shell
