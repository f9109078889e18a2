/*
 * Builds a bar above the web view and drives WebKit's find controller from it. Typing, buttons and
 * keys end in search(), step() or close(); the controller answers later through signals, which
 * show_count() turns into the label and the field's error look. The bar's visibility is the only
 * record of whether it is open, and the field keeps its text while hidden, so a search can be
 * taken up again. Focus that lands on the outer box is passed on from an idle callback, whose
 * source id the destructor needs to cancel it.
 */
#include "platform/gtk/web_view/find_bar.hpp"

#include <string>
#include <utility>

#include "platform/gtk/glib/c_callback.hpp"
#include "shell/find_bar_texts.hpp"
#include "text/translation.hpp"

namespace quillmere::platform::gtk {
namespace {

// Shared by the search and the count, so that the number shown is for the same matches the search
// steps through.
constexpr guint32 FIND_OPTIONS =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

// The label is copied because GTK wants a terminated string, which a string_view doesn't promise.
// With only an icon on the button, the accessible label is what a screen reader has to read. A
// click leaves the focus where it was, so typing in the field can go on.
GtkWidget* step_button(const char* icon, std::string_view label) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon);
  const std::string text(label);
  gtk_widget_set_tooltip_text(button, text.c_str());
  gtk_accessible_update_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 text.c_str(), -1);
  gtk_widget_set_focus_on_click(button, FALSE);
  return button;
}

}  // namespace

FindBar::FindBar(GtkWindow* window, WebKitWebView* view)
    : view_(view),
      controller_(webkit_web_view_get_find_controller(view)),
      content_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      bar_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6)),
      entry_(gtk_search_entry_new()),
      count_(gtk_label_new(nullptr)) {
  const std::string placeholder(_(shell::FIND_PLACEHOLDER));
  // The property, whose setter GTK 4.10 added.
  g_object_set(entry_, "placeholder-text", placeholder.c_str(), nullptr);
  gtk_accessible_update_property(GTK_ACCESSIBLE(entry_), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 placeholder.c_str(), -1);
  gtk_widget_set_size_request(entry_, 280, -1);
  gtk_widget_add_css_class(count_, "dim-label");
  GtkWidget* previous = step_button("go-up-symbolic", _(shell::FIND_PREVIOUS));
  GtkWidget* next = step_button("go-down-symbolic", _(shell::FIND_NEXT));
  GtkWidget* close = step_button("window-close-symbolic", _(shell::FIND_CLOSE));
  gtk_widget_add_css_class(close, "flat");
  // The count takes the spare width, which pushes the close button to the far end of the bar.
  gtk_widget_set_hexpand(count_, TRUE);
  gtk_widget_set_halign(count_, GTK_ALIGN_START);

  GtkWidget* steps = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_widget_add_css_class(steps, "linked");
  gtk_box_append(GTK_BOX(steps), previous);
  gtk_box_append(GTK_BOX(steps), next);
  gtk_widget_add_css_class(bar_, "toolbar");
  gtk_box_append(GTK_BOX(bar_), entry_);
  gtk_box_append(GTK_BOX(bar_), steps);
  gtk_box_append(GTK_BOX(bar_), count_);
  gtk_box_append(GTK_BOX(bar_), close);
  // Shown at once when opened, without the search bar's sliding in, during
  // which the first letters typed would find no field. Closed, nothing in it
  // takes the focus: what gives the focus to the window's content gives it
  // to the page.
  set_shown(false);
  gtk_box_append(GTK_BOX(content_), bar_);
  gtk_box_append(GTK_BOX(content_), GTK_WIDGET(view_));
  gtk_widget_set_vexpand(GTK_WIDGET(view_), TRUE);
  // A box takes no focus of its own; this one takes it to hand it on.
  gtk_widget_set_focusable(content_, TRUE);
  GtkEventController* focus = gtk_event_controller_focus_new();
  // The widget takes ownership of the controller; the pointer stays usable for connecting the
  // signal below.
  gtk_widget_add_controller(content_, focus);
  // Also when the focus comes to it from within, which is no "enter".
  signals_.emplace_back(focus, "notify::is-focus", G_CALLBACK(on_focus_taken), this);

  signals_.emplace_back(entry_, "search-changed", G_CALLBACK(on_search_changed), this);
  signals_.emplace_back(entry_, "activate", G_CALLBACK(on_next), this);
  signals_.emplace_back(entry_, "stop-search", G_CALLBACK(on_close), this);
  signals_.emplace_back(next, "clicked", G_CALLBACK(on_next), this);
  signals_.emplace_back(previous, "clicked", G_CALLBACK(on_previous), this);
  signals_.emplace_back(close, "clicked", G_CALLBACK(on_close), this);
  // Before the field's own Return, which would go forward.
  GtkEventController* keys = gtk_event_controller_key_new();
  // In the capture phase this handler sees the key before the text widget inside the entry does.
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  gtk_widget_add_controller(entry_, keys);
  signals_.emplace_back(keys, "key-pressed", G_CALLBACK(on_entry_key), this);
  signals_.emplace_back(controller_, "counted-matches", G_CALLBACK(on_counted), this);
  signals_.emplace_back(controller_, "failed-to-find-text", G_CALLBACK(on_not_found), this);

  std::vector<WindowKey> window_keys;
  for (const bool forward : {true, false}) {
    // Ctrl+G steps forward, Shift+Ctrl+G back. Each closure holds this, and keys_ keeps them as a
    // member of the same object.
    window_keys.push_back(WindowKey{
        adopt(gtk_shortcut_trigger_parse_string(forward ? "<Control>g" : "<Shift><Control>g")),
        shell::KeyOrder::UnhandledByPage, [this, forward] { step(forward); }});
  }
  keys_.emplace(window, std::move(window_keys));
}

void FindBar::open() {
  // Read before set_shown, which would make it true every time. When the bar is already open, the
  // running search and its current match are left alone and only the focus and selection change.
  const bool was_open = gtk_widget_get_visible(bar_);
  set_shown(true);
  gtk_widget_grab_focus(entry_);
  gtk_editable_select_region(GTK_EDITABLE(entry_), 0, -1);
  // The last search's text comes back, and its matches with it.
  if (!was_open) search();
}

void FindBar::search() {
  const char* text = gtk_editable_get_text(GTK_EDITABLE(entry_));
  // An empty field ends the search and clears both the count and the error look itself, since no
  // answer from the controller will follow to do it.
  if (!*text) {
    webkit_find_controller_search_finish(controller_);
    gtk_label_set_text(GTK_LABEL(count_), "");
    gtk_widget_remove_css_class(entry_, "error");
    return;
  }
  // The search marks and selects matches but the number comes from the separate count request.
  // Both answer asynchronously, through on_not_found or on_counted.
  webkit_find_controller_search(controller_, text, FIND_OPTIONS, shell::MAX_COUNTED_MATCHES);
  webkit_find_controller_count_matches(controller_, text, FIND_OPTIONS, shell::MAX_COUNTED_MATCHES);
}

void FindBar::step(bool forward) {
  if (!*gtk_editable_get_text(GTK_EDITABLE(entry_))) return;
  // close() ended the search, so there is none to step through. The new search already selects a
  // match, and stepping as well would skip it: with "cat" left in the field, the first Ctrl+G
  // shows the bar and finds a match, the second moves to the next. The focus isn't taken, unlike
  // in open().
  if (!gtk_widget_get_visible(bar_)) {
    set_shown(true);
    search();
    return;
  }
  if (forward) {
    webkit_find_controller_search_next(controller_);
  } else {
    webkit_find_controller_search_previous(controller_);
  }
}

// Zero marks the field as an error, and any other count takes the mark off again, so a failed text
// doesn't leave it behind once a longer or shorter one matches.
void FindBar::show_count(guint count) {
  gtk_label_set_text(GTK_LABEL(count_), shell::match_count_text(count).c_str());
  if (count == 0) {
    gtk_widget_add_css_class(entry_, "error");
  } else {
    gtk_widget_remove_css_class(entry_, "error");
  }
}

void FindBar::on_search_changed(GtkSearchEntry*, gpointer self) noexcept {
  guard_c_callback("the find bar's text", [&] { static_cast<FindBar*>(self)->search(); });
}

// Serves both Return in the field and the next button, so the sender's type varies; it is never
// used.
void FindBar::on_next(GtkSearchEntry*, gpointer self) noexcept {
  guard_c_callback("the find bar's next", [&] { static_cast<FindBar*>(self)->step(true); });
}

void FindBar::on_previous(GtkSearchEntry*, gpointer self) noexcept {
  guard_c_callback("the find bar's previous", [&] { static_cast<FindBar*>(self)->step(false); });
}

gboolean FindBar::on_entry_key(GtkEventControllerKey*, guint key, guint, GdkModifierType modifiers,
                               gpointer self) noexcept {
  return guard_c_callback("a key in the find bar", [&]() -> gboolean {
    const bool is_return = key == GDK_KEY_Return || key == GDK_KEY_KP_Enter;
    // Masking drops lock keys such as Caps Lock, so Shift+Return still counts with it on.
    // Ctrl+Shift+Return differs from plain Shift and is passed on, as is Return alone, which then
    // reaches "activate" and steps forward.
    const GdkModifierType held =
        static_cast<GdkModifierType>(modifiers & gtk_accelerator_get_default_mod_mask());
    if (!is_return || held != GDK_SHIFT_MASK) return GDK_EVENT_PROPAGATE;
    static_cast<FindBar*>(self)->step(false);
    return GDK_EVENT_STOP;
  });
}

void FindBar::set_shown(bool shown) {
  gtk_widget_set_visible(bar_, shown);
  gtk_widget_set_can_focus(bar_, shown);
}

void FindBar::close() {
  // Closing a bar that is already hidden must not pull the focus to the page.
  if (!gtk_widget_get_visible(bar_)) return;
  webkit_find_controller_search_finish(controller_);
  set_shown(false);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

// Handed on once GTK has finished moving the focus: moved again from
// within the change, it stays with the box.
void FindBar::on_focus_taken(GtkEventControllerFocus* controller, GParamSpec*,
                             gpointer self) noexcept {
  auto& find_bar = *static_cast<FindBar*>(self);
  // The notification also comes when the box loses the focus, which needs nothing. A nonzero id
  // means a callback is already queued, and one is enough.
  if (!gtk_event_controller_focus_is_focus(controller) || find_bar.hand_on_source_) return;
  find_bar.hand_on_source_ = g_idle_add(on_idle_hand_on, self);
}

gboolean FindBar::on_idle_hand_on(gpointer self) noexcept {
  auto& find_bar = *static_cast<FindBar*>(self);
  // Cleared first, since returning G_SOURCE_REMOVE ends this source: the destructor then has no
  // stale id to remove, and the next focus change can queue a new callback.
  find_bar.hand_on_source_ = 0;
  guard_c_callback("the focus given to the view", [&] {
    // The focus may have moved elsewhere before the idle ran, and is then left there.
    if (!gtk_widget_has_focus(find_bar.content_)) return;
    gtk_widget_grab_focus(gtk_widget_get_visible(find_bar.bar_) ? find_bar.entry_
                                                                : GTK_WIDGET(find_bar.view_));
  });
  return G_SOURCE_REMOVE;
}

FindBar::~FindBar() {
  // The queued callback holds a plain pointer to this object and would otherwise run after it is
  // gone.
  if (hand_on_source_) g_source_remove(hand_on_source_);
}

// Escape in the field, or the close button.
void FindBar::on_close(GtkWidget*, gpointer self) noexcept {
  guard_c_callback("the find bar's closing", [&] { static_cast<FindBar*>(self)->close(); });
}

void FindBar::on_counted(WebKitFindController*, guint count, gpointer self) noexcept {
  guard_c_callback("the find bar's count", [&] { static_cast<FindBar*>(self)->show_count(count); });
}

// A failed search brings no number of its own, so it is shown as a count of zero.
void FindBar::on_not_found(WebKitFindController*, gpointer self) noexcept {
  guard_c_callback("the find bar's count", [&] { static_cast<FindBar*>(self)->show_count(0); });
}

}  // namespace quillmere::platform::gtk
