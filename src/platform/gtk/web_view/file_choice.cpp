#include "platform/gtk/web_view/file_choice.hpp"

#include <memory>
#include <utility>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"

#if !GTK_CHECK_VERSION(4, 10, 0)
#include "platform/gtk/glib/signal_connection.hpp"
#endif

namespace quillmere::platform::gtk {
namespace {

using Chosen = std::move_only_function<void(std::optional<std::vector<std::string>>)>;

// The local paths of a list of GFiles; files without one are left out.
std::vector<std::string> paths_of(GListModel* files) {
  std::vector<std::string> paths;
  for (guint i = 0; i < g_list_model_get_n_items(files); ++i) {
    auto file = adopt(G_FILE(g_list_model_get_item(files, i)));
    if (GCharPtr path{g_file_get_path(file.get())}) paths.emplace_back(path.get());
  }
  return paths;
}

#if GTK_CHECK_VERSION(4, 10, 0)

struct Pending {
  Chosen chosen;
  bool multiple;
};

// Cancelling, dismissing and failing all end the dialog with an error.
void on_opened(GObject* source, GAsyncResult* result, gpointer data) noexcept {
  guard_c_callback("the file chooser's answer", [&] {
    const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GtkFileDialog* dialog = GTK_FILE_DIALOG(source);
    GErrorOut error;
    std::optional<std::vector<std::string>> paths;
    if (pending->multiple) {
      auto files = adopt(gtk_file_dialog_open_multiple_finish(dialog, result, error.out()));
      if (files) paths = paths_of(files.get());
    } else if (auto file = adopt(gtk_file_dialog_open_finish(dialog, result, error.out()))) {
      paths.emplace();
      if (GCharPtr path{g_file_get_path(file.get())}) paths->emplace_back(path.get());
    }
    pending->chosen(std::move(paths));
  });
}

}  // namespace

void choose_files_to_open(GtkWindow* parent, bool multiple, Chosen chosen) {
  auto dialog = adopt(gtk_file_dialog_new());
  gtk_file_dialog_set_modal(dialog.get(), TRUE);
  auto* pending = new Pending{std::move(chosen), multiple};
  if (multiple) {
    gtk_file_dialog_open_multiple(dialog.get(), parent, nullptr, on_opened, pending);
  } else {
    gtk_file_dialog_open(dialog.get(), parent, nullptr, on_opened, pending);
  }
}

#else

// The chooser on screen and whom it answers, until the answer.
struct Pending {
  GObjectPtr<GtkFileChooserNative> chooser;
  Chosen chosen;
  std::optional<SignalConnection> response = {};
};

void on_response(GtkNativeDialog*, int response, gpointer data) noexcept {
  guard_c_callback("the file chooser's answer", [&] {
    const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    if (response != GTK_RESPONSE_ACCEPT) return pending->chosen(std::nullopt);
    auto files = adopt(gtk_file_chooser_get_files(GTK_FILE_CHOOSER(pending->chooser.get())));
    pending->chosen(paths_of(files.get()));
  });
}

}  // namespace

void choose_files_to_open(GtkWindow* parent, bool multiple, Chosen chosen) {
  auto* pending = new Pending{adopt(gtk_file_chooser_native_new(
                                  nullptr, parent, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr)),
                              std::move(chosen)};
  GtkFileChooserNative* chooser = pending->chooser.get();
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), multiple);
  pending->response.emplace(chooser, "response", G_CALLBACK(on_response), pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

#endif

}  // namespace quillmere::platform::gtk
