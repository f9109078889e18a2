#include "platform/gtk/script_dialogs.hpp"

#include <memory>
#include <string>
#include <utility>

#include "platform/gtk/c_callback.hpp"
#include "platform/gtk/dialog_text.hpp"
#include "platform/gtk/dialog_window.hpp"

namespace quillmere::platform::gtk {

namespace {

struct ScriptDialogUnref {
  void operator()(WebKitScriptDialog* request) const { webkit_script_dialog_unref(request); }
};

}  // namespace

// A dialog on screen and the page's request it answers.
struct ScriptDialogs::Open {
  // Borrowed: lives until the process ends.
  ScriptDialogs* owner;
  std::unique_ptr<WebKitScriptDialog, ScriptDialogUnref> request;
  // Borrowed from the dialog, and gone with it; null where it has none.
  GtkEditable* entry = nullptr;
  GtkCheckButton* stop = nullptr;
};

namespace {

struct Wording {
  std::string heading;
  std::string text;
  // Null for a dialog with one button.
  const char* cancel;
  const char* accept;
};

Wording wording(WebKitScriptDialog* request, const std::string& host) {
  const char* page_text = webkit_script_dialog_get_message(request);
  const std::string message = page_text ? page_text : "";
  const std::string says = host + " says";
  switch (webkit_script_dialog_get_dialog_type(request)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      return {says, message, nullptr, "_OK"};
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      return {says, message, "_Cancel", "_OK"};
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      // Browsers show no text of the page's own here.
      return {"Leave this page?", "Changes you made on " + host + " may not be saved.", "_Stay",
              "_Leave"};
  }
  return {says, message, nullptr, "_OK"};
}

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

ScriptDialogs::ScriptDialogs(WebKitWebView* view) {
  signals_.emplace_back(view, "script-dialog", G_CALLBACK(on_script_dialog), this);
  signals_.emplace_back(view, "load-changed", G_CALLBACK(on_load_changed), this);
}

gboolean ScriptDialogs::on_script_dialog(WebKitWebView* view, WebKitScriptDialog* request,
                                         gpointer self) noexcept {
  return guard_c_callback("a script dialog", [&] {
    auto& owner = *static_cast<ScriptDialogs*>(self);
    const shell::DialogTurn turn = owner.run_.next();
    if (turn == shell::DialogTurn::Suppress) {
      // Answered as if refused, except that the page may be left.
      const bool leaving = webkit_script_dialog_get_dialog_type(request) ==
                           WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
      reply(request, leaving, nullptr);
      return TRUE;
    }
    const Wording words = wording(request, page_host(webkit_web_view_get_uri(view)));
    GtkMessageDialog* dialog = new_message_dialog(GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view))),
                                                  words.heading, words.text);
    if (words.cancel) gtk_dialog_add_button(GTK_DIALOG(dialog), words.cancel, GTK_RESPONSE_CANCEL);
    GtkWidget* accept = gtk_dialog_add_button(GTK_DIALOG(dialog), words.accept, GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* focus = accept;

    GtkBox* area = GTK_BOX(gtk_message_dialog_get_message_area(dialog));
    auto open = std::make_unique<Open>(
        &owner,
        std::unique_ptr<WebKitScriptDialog, ScriptDialogUnref>(webkit_script_dialog_ref(request)));
    if (webkit_script_dialog_get_dialog_type(request) == WEBKIT_SCRIPT_DIALOG_PROMPT) {
      GtkWidget* entry = gtk_entry_new();
      gtk_editable_set_text(GTK_EDITABLE(entry),
                            webkit_script_dialog_prompt_get_default_text(request));
      gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
      gtk_box_append(area, entry);
      focus = entry;
      open->entry = GTK_EDITABLE(entry);
    }
    if (turn == shell::DialogTurn::ShowWithStopOffer) {
      const std::string offer(shell::ScriptDialogRun::STOP_OFFER);
      GtkWidget* stop = gtk_check_button_new_with_mnemonic(offer.c_str());
      gtk_box_append(area, stop);
      open->stop = GTK_CHECK_BUTTON(stop);
    }
    // Not the check box, where Return would tick it.
    ask(dialog, focus, [open = std::move(open)](int response) { answer(*open, response); });
    return TRUE;
  });
}

void ScriptDialogs::answer(Open& open, int response) {
  // A dialog gone unanswered, with its window, still lets the page go on;
  // its widgets are gone.
  if (response != GTK_RESPONSE_NONE) {
    reply(open.request.get(), response == GTK_RESPONSE_OK,
          open.entry ? gtk_editable_get_text(open.entry) : nullptr);
    if (open.stop && gtk_check_button_get_active(open.stop)) open.owner->run_.stop();
  }
  webkit_script_dialog_close(open.request.get());
}

void ScriptDialogs::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) noexcept {
  guard_c_callback("a load under script dialogs", [&] {
    if (event == WEBKIT_LOAD_COMMITTED) static_cast<ScriptDialogs*>(self)->run_.page_changed();
  });
}

}  // namespace quillmere::platform::gtk
