// The application's menu, which a backend installs once for the run.
#pragma once

#include "platform/event_loop.hpp"
#include "shell/menu.hpp"

namespace quillmere::platform {

// Installs `menu_bar` as the application's menu, once, before the window is
// created: the window's menu button and keys are those of the menu installed.
//
// Custom items post MenuActivation{id, MenuBar} to the loop, by the mouse or
// their key, and Quit posts QuitRequested. The other native items never
// reach the loop; their actions work at once
// on the window that has the focus: Hide hides the application (where the
// system has no such thing, it minimises the window), Minimise minimises,
// ToggleFullScreen enters or leaves full screen as enter_full_screen()/
// leave_full_screen() do, Copy, Cut, Paste, Undo, Redo and SelectAll go to
// the web view in the window. Key equivalents follow the system's conventions: Command
// is the primary shortcut modifier (Control on Linux), and keys the desktop
// adds for an action (F11 for full screen) act the same. A key equivalent
// reaches the focused web view's page first; the item runs after it as its
// action's key order says (shell::action_info): the editing items only for
// a key the page left unhandled, the others every time.
void install_app_menu(EventLoop& loop, const shell::MenuBar& menu_bar);

}  // namespace quillmere::platform
