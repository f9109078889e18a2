#include "platform/gtk/renderer_choice.hpp"

#include <glib.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "process/own_environment.hpp"

namespace quillmere::platform::gtk {
namespace {

struct Variable {
  const char* name;
  const char* value;
};
// GTK's own switch, honoured in release builds.
constexpr Variable GTK_WITHOUT_GL{"GDK_DEBUG", "gl-disable"};
// libglvnd loads the EGL vendors it finds in these folders; a path that is
// not a folder holds none.
constexpr Variable NO_EGL_VENDORS{"__EGL_VENDOR_LIBRARY_DIRS", "/dev/null"};

bool has_gpu_render_node() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (std::string_view(entry.path().filename().c_str()).starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

void prefer_cairo_without_gpu() {
  if (has_gpu_render_node()) return;
  // The program's own choice: the browsers it opens choose for themselves.
  process::set_own_variable("GSK_RENDERER", "cairo");
  if (!draws_in_software()) return;
  for (const Variable& variable : {GTK_WITHOUT_GL, NO_EGL_VENDORS}) {
    process::set_own_variable(variable.name, variable.value);
  }
}

void let_children_use_gl() {
  for (const Variable& variable : {GTK_WITHOUT_GL, NO_EGL_VENDORS}) {
    process::unset_own_variable(variable.name);
  }
}

bool draws_in_software() { return g_strcmp0(g_getenv("GSK_RENDERER"), "cairo") == 0; }

}  // namespace quillmere::platform::gtk
