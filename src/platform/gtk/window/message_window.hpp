// A window laid out as a message dialog: a heading, a text, room for a field
// or a check box, and a row of buttons that each answer with a response
// number. GtkMessageDialog and GtkDialog are deprecated since GTK 4.10, and
// GtkAlertDialog, which replaces them, holds no field.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace quillmere::platform::gtk {

// A hidden window, modal to `parent` and gone with it: `heading` in bold
// and, unless empty, `text` below it, both as plain text and never as markup.
GtkWindow* new_message_window(GtkWindow* parent, const std::string& heading,
                              const std::string& text);

// A button at the end of the row that answers `response`; `label` may hold
// a mnemonic ("_Allow").
GtkWidget* add_response_button(GtkWindow* window, const std::string& label, int response);

// The button Return presses wherever else the focus is.
void set_default_response(GtkWindow* window, int response);

// Below the texts, for what the question needs besides them.
GtkBox* message_area(GtkWindow* window);

// `respond` gets each answer: a button's response, or
// GTK_RESPONSE_DELETE_EVENT for Escape and for the window manager's close,
// which leaves the window to whoever answers. Replaces an earlier one.
void on_response(GtkWindow* window, std::move_only_function<void(int response)> respond);

}  // namespace quillmere::platform::gtk
