/*
 * Builds a modal window with a bold heading, an optional text, an area for extra widgets and a row
 * of buttons, and turns every way of answering it into one call with a response number. The window
 * carries its own state as object data, so the functions here need only the GtkWindow. A click,
 * Escape and a close request all end in respond(), which calls whatever on_response() stored.
 * new_message_window() must come first, because the other functions read the state it attaches.
 */
#include "platform/gtk/window/message_window.hpp"

#include <utility>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {
namespace {

constexpr int MARGIN = 24;
constexpr int SPACING = 12;
// About as wide as GTK's own message dialogs: a long line wraps.
constexpr int TEXT_WIDTH_CHARACTERS = 50;

constexpr const char* PARTS_KEY = "quillmere-message-window";
constexpr const char* RESPONSE_KEY = "quillmere-response";

// What the window holds besides its widgets, until it goes.
struct Parts {
  GtkBox* message_area;
  GtkBox* buttons;
  std::move_only_function<void(int)> respond = {};
};

// Only for windows from new_message_window(): on another window the data is null and is
// dereferenced unchecked.
Parts& parts_of(GtkWindow* window) {
  return *static_cast<Parts*>(g_object_get_data(G_OBJECT(window), PARTS_KEY));
}

// True when someone was told.
bool respond(GtkWindow* window, int response) {
  // Whoever answers may destroy the window, and its parts with it.
  const GObjectPtr<GtkWindow> held = retain(window);
  Parts& parts = parts_of(window);
  // With no callback set, Escape counts as unhandled and a close request goes on to GTK's default,
  // which destroys the window.
  if (!parts.respond) return false;
  parts.respond(response);
  return true;
}

void on_button(GtkButton* button, gpointer window) noexcept {
  guard_c_callback("a dialog's button", [&] {
    respond(GTK_WINDOW(window), GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), RESPONSE_KEY)));
  });
}

gboolean on_escape(GtkWidget* window, GVariant*, gpointer) noexcept {
  return guard_c_callback("Escape in a dialog", [&]() -> gboolean {
    return respond(GTK_WINDOW(window), GTK_RESPONSE_DELETE_EVENT);
  });
}

gboolean on_close_request(GtkWindow* window, gpointer) noexcept {
  // TRUE stops GTK from destroying the window, so once a callback has been told, closing is its
  // decision.
  return guard_c_callback("a dialog's close request",
                          [&]() -> gboolean { return respond(window, GTK_RESPONSE_DELETE_EVENT); });
}

GtkWidget* text_label(const std::string& text) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_wrap(GTK_LABEL(label), TRUE);
  // Breaks between words where possible, but inside a word too long for a line, such as a long
  // address.
  gtk_label_set_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
  gtk_label_set_max_width_chars(GTK_LABEL(label), TEXT_WIDTH_CHARACTERS);
  gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
  return label;
}

// Uses attributes rather than markup, so a heading containing "<" or "&" appears as written. The
// list takes over the weight attribute, and the label keeps its own reference to the list.
void set_bold(GtkLabel* label) {
  const OwnedPtr<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  pango_attr_list_insert(attributes.get(), pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  gtk_label_set_attributes(label, attributes.get());
}

void add_escape_key(GtkWindow* window) {
  GtkEventController* keys = gtk_shortcut_controller_new();
  gtk_shortcut_controller_add_shortcut(
      GTK_SHORTCUT_CONTROLLER(keys),
      gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_Escape, GdkModifierType(0)),
                       gtk_callback_action_new(on_escape, nullptr, nullptr)));
  // The window takes ownership of the controller. It runs in the default bubble phase, so a
  // focused widget that handles Escape itself gets the key first.
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
}

}  // namespace

GtkWindow* new_message_window(GtkWindow* parent, const std::string& heading,
                              const std::string& text) {
  auto* window = GTK_WINDOW(
      g_object_new(GTK_TYPE_WINDOW, "accessible-role", GTK_ACCESSIBLE_ROLE_ALERT_DIALOG, nullptr));
  gtk_window_set_transient_for(window, parent);
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_destroy_with_parent(window, TRUE);
  gtk_window_set_resizable(window, FALSE);

  GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, SPACING);
  gtk_widget_set_margin_top(content, MARGIN);
  gtk_widget_set_margin_bottom(content, MARGIN);
  gtk_widget_set_margin_start(content, MARGIN);
  gtk_widget_set_margin_end(content, MARGIN);
  GtkWidget* area = gtk_box_new(GTK_ORIENTATION_VERTICAL, SPACING);
  GtkWidget* title = text_label(heading);
  set_bold(GTK_LABEL(title));
  gtk_box_append(GTK_BOX(area), title);
  if (!text.empty()) gtk_box_append(GTK_BOX(area), text_label(text));
  gtk_box_append(GTK_BOX(content), area);
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, SPACING / 2);
  // Every button gets the width of the widest one.
  gtk_box_set_homogeneous(GTK_BOX(buttons), TRUE);
  gtk_widget_set_halign(buttons, GTK_ALIGN_END);
  gtk_box_append(GTK_BOX(content), buttons);
  gtk_window_set_child(window, content);

  // Attached before any button can be added, and deleted when the window is finalized, not when it
  // is merely destroyed. That is why the reference held in respond() keeps the running callback
  // alive.
  g_object_set_data_full(G_OBJECT(window), PARTS_KEY, new Parts{GTK_BOX(area), GTK_BOX(buttons)},
                         [](gpointer parts) { delete static_cast<Parts*>(parts); });
  add_escape_key(window);
  g_signal_connect(window, "close-request", G_CALLBACK(on_close_request), nullptr);
  return window;
}

GtkWidget* add_response_button(GtkWindow* window, const std::string& label, int response) {
  GtkWidget* button = gtk_button_new_with_mnemonic(label.c_str());
  // The number is stored in the pointer itself, so nothing needs freeing. Both on_button() and
  // set_default_response() read it back.
  g_object_set_data(G_OBJECT(button), RESPONSE_KEY, GINT_TO_POINTER(response));
  // The button goes with the window.
  g_signal_connect(button, "clicked", G_CALLBACK(on_button), window);
  gtk_box_append(parts_of(window).buttons, button);
  return button;
}

// Searches the buttons already in the row, so add them first. The first match wins, and with no
// match the default stays as it was.
void set_default_response(GtkWindow* window, int response) {
  for (GtkWidget* button = gtk_widget_get_first_child(GTK_WIDGET(parts_of(window).buttons)); button;
       button = gtk_widget_get_next_sibling(button)) {
    if (GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), RESPONSE_KEY)) == response) {
      gtk_window_set_default_widget(window, button);
      return;
    }
  }
}

GtkBox* message_area(GtkWindow* window) { return parts_of(window).message_area; }

// An empty function takes the callback away again, and respond() then returns false.
void on_response(GtkWindow* window, std::move_only_function<void(int response)> respond) {
  parts_of(window).respond = std::move(respond);
}

}  // namespace quillmere::platform::gtk
