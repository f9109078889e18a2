#include "platform/gtk/window/dialog_window.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/window/message_window.hpp"
#include "platform/gtk/window/native_window_impl.hpp"
#include "shell/menu.hpp"

namespace quillmere::platform::gtk {

namespace {

gboolean on_quit_key(GtkWidget*, GVariant*, gpointer application) noexcept {
  return guard_c_callback("the Quit key in a dialog", [&] {
    const std::string quit(shell::action_info(shell::MenuAction::Quit).id);
    g_action_group_activate_action(G_ACTION_GROUP(application), quit.c_str(), nullptr);
    return TRUE;
  });
}

// The main window's menu keys do not reach a dialog, which has the focus
// while it is open.
void add_quit_keys(GtkWindow* dialog, GtkWindow* parent) {
  const NativeWindow::Impl* window = NativeWindow::Impl::of(parent);
  if (!window || !window->loop.menu) return;
  GtkApplication* application = window->loop.application.get();
  const std::string_view quit = shell::action_info(shell::MenuAction::Quit).id;
  GtkEventController* keys = gtk_shortcut_controller_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  for (const MenuKey& key : window->loop.menu->keys()) {
    if (key.action != quit) continue;
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(keys),
        gtk_shortcut_new(GTK_SHORTCUT_TRIGGER(g_object_ref(key.trigger.get())),
                         gtk_callback_action_new(on_quit_key, application, nullptr)));
  }
  gtk_widget_add_controller(GTK_WIDGET(dialog), keys);
}

// A dialog's question until the dialog goes: the answer still to give, and
// the dialog's handlers that use it.
struct Question {
  // Borrowed: the question goes with it.
  GtkWindow* dialog;
  std::move_only_function<void(int)> answer;
  bool answered = false;
  std::optional<SignalConnection> map = {};

  void give(int response) {
    if (answered) return;
    answered = true;
    answer(response);
  }
};

// The questions on screen. Main thread only, like every GTK call.
std::vector<Question*> open_questions;

void on_dialog_gone(gpointer data, GObject*) noexcept {
  guard_c_callback("a dialog gone", [&] {
    const std::unique_ptr<Question> question(static_cast<Question*>(data));
    std::erase(open_questions, question.get());
    question->give(GTK_RESPONSE_NONE);
  });
}

void on_dialog_map(GtkWidget*, gpointer widget) noexcept {
  guard_c_callback("a dialog's showing", [&] { gtk_widget_grab_focus(GTK_WIDGET(widget)); });
}

}  // namespace

GtkWindow* new_message_dialog(GtkWindow* parent, const std::string& heading,
                              const std::string& text) {
  GtkWindow* dialog = new_message_window(parent, heading, text);
  gtk_window_set_title(dialog, g_get_application_name());
  add_quit_keys(dialog, parent);
  return dialog;
}

void ask(GtkWindow* dialog, GtkWidget* focus, std::move_only_function<void(int response)> answer) {
  auto* question = new Question{dialog, std::move(answer)};
  open_questions.push_back(question);
  // The focused widget is the dialog's own and goes with it.
  question->map.emplace(dialog, "map", G_CALLBACK(on_dialog_map), focus);
  // The question goes with the dialog, after the answer.
  on_response(dialog, [question](int response) {
    if (question->answered) return;
    question->give(response);
    gtk_window_destroy(question->dialog);
  });
  g_object_weak_ref(G_OBJECT(dialog), on_dialog_gone, question);
  // A dialog of a minimised window would stand alone on the desktop.
  GtkWindow* parent = gtk_window_get_transient_for(dialog);
  GdkSurface* surface = parent ? gtk_native_get_surface(GTK_NATIVE(parent)) : nullptr;
  if (surface && GDK_IS_TOPLEVEL(surface) &&
      (gdk_toplevel_get_state(GDK_TOPLEVEL(surface)) & GDK_TOPLEVEL_STATE_MINIMIZED)) {
    gtk_window_present(parent);
  }
  gtk_window_present(dialog);
}

void close_open_dialogs() {
  for (Question* question : std::vector(open_questions)) {
    question->give(GTK_RESPONSE_NONE);
    // A dialog still held (by the key press that quit, say) would otherwise
    // leave its parent only once that parent is gone.
    gtk_window_set_transient_for(question->dialog, nullptr);
    gtk_window_destroy(question->dialog);
  }
}

}  // namespace quillmere::platform::gtk
