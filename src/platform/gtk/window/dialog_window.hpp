// The program's own dialogs over the main window: modal to it, titled with
// the application's name, and never a trap: the menu's Quit keys work in
// them as in the window.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/gtk/window/message_window.hpp"

namespace quillmere::platform::gtk {

// A hidden message dialog (message_window.hpp: its buttons, default and
// area), modal to `parent` and gone with it: `heading` in bold and, unless
// empty, `text` below it, both as plain text and never as markup, so a
// page's "<b>" and "&" show as written.
GtkWindow* new_message_dialog(GtkWindow* parent, const std::string& heading,
                              const std::string& text);

// Presents `dialog` with `focus`, a widget of its own, focused in place of
// the first widget that takes the focus, which a window focuses on showing;
// a minimised parent comes up first.
// Runs `answer` once, with the response of the button the user chose,
// GTK_RESPONSE_DELETE_EVENT for Escape, or GTK_RESPONSE_NONE when the dialog
// goes with its window; then the dialog goes.
void ask(GtkWindow* dialog, GtkWidget* focus, std::move_only_function<void(int response)> answer);

// Closes every dialog ask() keeps open, each answered GTK_RESPONSE_NONE now:
// at the end of the run, while what the answers reach still lives, and
// before the windows the dialogs belong to go.
void close_open_dialogs();

}  // namespace quillmere::platform::gtk
