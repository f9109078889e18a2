#include "platform/gtk/app/renderer_choice.hpp"

#include <glib.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "process/own_environment.hpp"

namespace quillmere::platform::gtk {
namespace {

// libglvnd loads the EGL vendors it finds in these folders; a path that is
// not a folder holds none.
constexpr const char* EGL_VENDOR_FOLDERS = "__EGL_VENDOR_LIBRARY_DIRS";

bool has_gpu_render_node() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (std::string_view(entry.path().filename().c_str()).starts_with("renderD")) return true;
  }
  return false;
}

// GTK's own switch for GL, honoured in release builds. GTK 4.16 moved it from
// GDK_DEBUG=gl-disable to GDK_DISABLE=gl, and warns about the old spelling
// while loading GL all the same; the GTK loaded, not the one built against,
// reads it.
void disable_gtk_gl() {
  if (gtk_get_major_version() > 4 || gtk_get_minor_version() >= 16) {
    process::set_own_variable("GDK_DISABLE", "gl");
  } else {
    process::set_own_variable("GDK_DEBUG", "gl-disable");
  }
}

}  // namespace

void prefer_cairo_without_gpu() {
  if (has_gpu_render_node()) return;
  // The program's own choice: the browsers it opens choose for themselves.
  process::set_own_variable("GSK_RENDERER", "cairo");
  if (!draws_in_software()) return;
  // The web process inherits it: it opens a display of its own, whose GL
  // would go unused too.
  disable_gtk_gl();
  process::set_own_variable(EGL_VENDOR_FOLDERS, "/dev/null");
}

void let_children_use_egl() { process::unset_own_variable(EGL_VENDOR_FOLDERS); }

bool draws_in_software() { return g_strcmp0(g_getenv("GSK_RENDERER"), "cairo") == 0; }

}  // namespace quillmere::platform::gtk
