#include "platform/gtk/web_view/script_dialogs.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/window/dialog_window.hpp"
#include "shell/page_dialog_words.hpp"
#include "text/translation.hpp"
#include "url/display_host.hpp"

namespace quillmere::platform::gtk {

namespace {}  // namespace

// A dialog on screen and the page's request it answers.
struct ScriptDialogs::Open {
  // Borrowed: lives until the process ends.
  ScriptDialogs* owner;
  WebKitScriptDialogPtr request;
  // Borrowed from the dialog, and gone with it; null where it has none.
  GtkEditable* entry = nullptr;
  // A prompt's default text too long for the field.
  std::optional<std::string> unedited = std::nullopt;
  GtkCheckButton* stop = nullptr;
};

namespace {

shell::ScriptDialogKind kind_of(WebKitScriptDialog* request) {
  switch (webkit_script_dialog_get_dialog_type(request)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      return shell::ScriptDialogKind::Alert;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      return shell::ScriptDialogKind::Confirm;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      return shell::ScriptDialogKind::Prompt;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      return shell::ScriptDialogKind::LeavePage;
  }
  return shell::ScriptDialogKind::Alert;
}

// The prompt's field, or the note in its place; `open.entry` is set when
// the user may edit the text.
GtkWidget* focus_of_prompt(ScriptDialogs::Open& open, GtkBox* area, const char* default_text);

// Accepted: confirm answers true, prompt `text`, the page is left. Not:
// false, null, the page stays. alert takes no answer.
void reply(WebKitScriptDialog* request, bool accepted, const char* text) {
  switch (webkit_script_dialog_get_dialog_type(request)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(request, accepted);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      webkit_script_dialog_prompt_set_text(request, accepted ? text : nullptr);
      break;
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      break;
  }
}

}  // namespace

// Who asks: the frame that said it does, or, where none said so, a frame
// the wrapper did not reach, never the page. The leave-page question is
// the page's.
shell::Asker asker_of(WebKitScriptDialog* request, const char* page_uri,
                      const std::optional<FrameChain>& frame) {
  if (webkit_script_dialog_get_dialog_type(request) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    return {.host = url::display_host(page_uri ? page_uri : ""), .embedded = false};
  }
  if (!frame) return {.host = std::nullopt, .embedded = true};
  const std::string& origin = frame->origins.front();
  return {.host = url::display_host(origin), .embedded = origin != frame->origins.back()};
}

ScriptDialogs::ScriptDialogs(WebKitWebView* view, FrameReports& frames) : frames_(frames) {
  signals_.emplace_back(view, "script-dialog", G_CALLBACK(on_script_dialog), this);
  signals_.emplace_back(view, "load-changed", G_CALLBACK(on_load_changed), this);
}

gboolean ScriptDialogs::on_script_dialog(WebKitWebView* view, WebKitScriptDialog* request,
                                         gpointer self) noexcept {
  return guard_c_callback("a script dialog", [&] {
    auto& owner = *static_cast<ScriptDialogs*>(self);
    // Taken for every dialog, shown or not: it belongs to this one.
    const std::optional<FrameChain> frame = owner.frames_.take_dialog_frame();
    const shell::DialogTurn turn = owner.run_.next();
    if (turn == shell::DialogTurn::Suppress) {
      // Answered as if refused, except that the page may be left.
      const bool leaving = webkit_script_dialog_get_dialog_type(request) ==
                           WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
      reply(request, leaving, nullptr);
      return TRUE;
    }
    const char* page_text = webkit_script_dialog_get_message(request);
    const shell::Asker asker = asker_of(request, webkit_web_view_get_uri(view), frame);
    const shell::ScriptDialogWords words =
        shell::script_dialog_words(kind_of(request), asker, page_text ? page_text : "");
    GtkWindow* dialog = new_message_dialog(GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view))),
                                           words.heading, words.text);
    if (!words.cancel.empty()) {
      add_response_button(dialog, words.cancel, GTK_RESPONSE_CANCEL);
    }
    GtkWidget* accept = add_response_button(dialog, words.accept, GTK_RESPONSE_OK);
    set_default_response(dialog, GTK_RESPONSE_OK);
    GtkWidget* focus = accept;

    GtkBox* area = message_area(dialog);
    auto open =
        std::make_unique<Open>(&owner, WebKitScriptDialogPtr(webkit_script_dialog_ref(request)));
    if (webkit_script_dialog_get_dialog_type(request) == WEBKIT_SCRIPT_DIALOG_PROMPT) {
      if (GtkWidget* entry =
              focus_of_prompt(*open, area, webkit_script_dialog_prompt_get_default_text(request))) {
        focus = entry;
      }
    }
    if (turn == shell::DialogTurn::ShowWithStopOffer) {
      const std::string offer(_(shell::ScriptDialogRun::STOP_OFFER));
      GtkWidget* stop = gtk_check_button_new_with_mnemonic(offer.c_str());
      gtk_box_append(area, stop);
      open->stop = GTK_CHECK_BUTTON(stop);
    }
    // Not the check box, where Return would tick it.
    ask(dialog, focus, [open = std::move(open)](int response) { answer(*open, response); });
    return TRUE;
  });
}

namespace {

void on_prompt_text(GtkEditable* entry, GParamSpec*, gpointer note) noexcept {
  guard_c_callback("a prompt's text", [&] {
    const auto characters =
        static_cast<std::size_t>(g_utf8_strlen(gtk_editable_get_text(entry), -1));
    gtk_widget_set_visible(GTK_WIDGET(note), characters >= shell::MAX_PROMPT_FIELD_CHARACTERS);
  });
}

GtkWidget* focus_of_prompt(ScriptDialogs::Open& open, GtkBox* area, const char* default_text) {
  const char* text = default_text ? default_text : "";
  const shell::PromptField field =
      shell::prompt_field(static_cast<std::size_t>(g_utf8_strlen(text, -1)));
  if (!field.editable) {
    // Given back whole on OK: the field would cut it.
    open.unedited = text;
    GtkWidget* note = gtk_label_new(field.note.c_str());
    gtk_label_set_wrap(GTK_LABEL(note), TRUE);
    gtk_box_append(area, note);
    return nullptr;
  }
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_max_length(GTK_ENTRY(entry), static_cast<int>(shell::MAX_PROMPT_FIELD_CHARACTERS));
  gtk_editable_set_text(GTK_EDITABLE(entry), text);
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_box_append(area, entry);
  // What the field refuses past its length, it says it refused.
  GtkWidget* full = gtk_label_new(shell::prompt_field_full_note().c_str());
  gtk_widget_set_visible(full, FALSE);
  gtk_box_append(area, full);
  g_signal_connect_object(entry, "notify::text", G_CALLBACK(on_prompt_text), full,
                          G_CONNECT_DEFAULT);
  open.entry = GTK_EDITABLE(entry);
  return entry;
}

}  // namespace

void ScriptDialogs::answer(Open& open, int response) {
  // A dialog gone unanswered, with its window, still lets the page go on;
  // its widgets are gone.
  if (response != GTK_RESPONSE_NONE) {
    const char* text = open.entry      ? gtk_editable_get_text(open.entry)
                       : open.unedited ? open.unedited->c_str()
                                       : nullptr;
    const bool accepted = response == GTK_RESPONSE_OK;
    reply(open.request.get(), accepted, text);
    if (open.stop && gtk_check_button_get_active(open.stop)) open.owner->run_.stop();
    if (kind_of(open.request.get()) == shell::ScriptDialogKind::LeavePage &&
        open.owner->leave_answered_) {
      open.owner->leave_answered_(accepted);
    }
  }
  webkit_script_dialog_close(open.request.get());
}

void ScriptDialogs::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) noexcept {
  guard_c_callback("a load under script dialogs", [&] {
    if (event == WEBKIT_LOAD_COMMITTED) static_cast<ScriptDialogs*>(self)->run_.page_changed();
  });
}

}  // namespace quillmere::platform::gtk
