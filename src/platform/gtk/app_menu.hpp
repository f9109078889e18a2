// The menu model as the application's GActions, the window's menu keys and a
// GMenu.
#pragma once

#include "platform/gtk/event_loop_impl.hpp"
#include "shell/menu.hpp"

namespace quillmere::platform::gtk {

// Native items act on the active window at once (Quit ends the run); custom
// items post a menu activation; F10 opens the active window's main menu.
// Sets the loop's app menu for the window's menu button.
void install_app_menu(EventLoop::Impl& loop, const shell::MenuBar& menu_bar);

}  // namespace quillmere::platform::gtk
