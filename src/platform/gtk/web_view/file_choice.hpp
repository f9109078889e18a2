// The user's choice of files to open, in GTK's own chooser.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::platform::gtk {

// Shows a modal chooser over `parent` for one file or, with `multiple`, any
// number of them. `chosen` gets their paths, or nothing when the user cancels.
// GTK 4.10's GtkFileDialog where it exists; GtkFileChooserNative, which it
// deprecates, before.
void choose_files_to_open(
    GtkWindow* parent, bool multiple,
    std::move_only_function<void(std::optional<std::vector<std::string>> paths)> chosen);

}  // namespace quillmere::platform::gtk
