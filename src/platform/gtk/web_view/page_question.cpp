/*
 * Puts a question in a message dialog over the view's window and turns the response code into a
 * PageAnswer for the caller's callback.
 */
#include "platform/gtk/web_view/page_question.hpp"

#include <utility>

#include "platform/gtk/window/dialog_window.hpp"

namespace quillmere::platform::gtk {

void ask_page_question(WebKitWebView* view, const PageQuestion& question,
                       std::move_only_function<void(PageAnswer answer)> answer) {
  GtkWindow* window = GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view)));
  GtkWindow* dialog = new_message_dialog(window, question.heading, question.text);
  GtkWidget* refuse = add_response_button(dialog, question.refuse, GTK_RESPONSE_CANCEL);
  // Without accept text the dialog has the refuse button alone.
  if (!question.accept.empty()) {
    add_response_button(dialog, question.accept, GTK_RESPONSE_OK);
  }
  // The default is to refuse, so accepting takes a deliberate choice.
  set_default_response(dialog, GTK_RESPONSE_CANCEL);
  GtkCheckButton* check = nullptr;
  if (!question.check.empty()) {
    GtkWidget* box = gtk_check_button_new_with_mnemonic(question.check.c_str());
    gtk_box_append(message_area(dialog), box);
    check = GTK_CHECK_BUTTON(box);
  }
  // The check box is the dialog's own and goes with it, after the answer.
  ask(dialog, refuse, [answer = std::move(answer), check](int response) mutable {
    // GTK_RESPONSE_NONE means the dialog went without an answer: accepted and refused are both
    // false, and `check` is not read, as its widget may be gone.
    const bool answered = response != GTK_RESPONSE_NONE;
    answer(PageAnswer{.accepted = response == GTK_RESPONSE_OK,
                      .refused = response == GTK_RESPONSE_CANCEL,
                      .checked = answered && check && gtk_check_button_get_active(check)});
  });
}

}  // namespace quillmere::platform::gtk
