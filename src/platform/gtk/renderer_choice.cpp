#include "platform/gtk/renderer_choice.hpp"

#include <glib.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "process/own_environment.hpp"

namespace quillmere::platform::gtk {
namespace {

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
}

bool draws_in_software() { return g_strcmp0(g_getenv("GSK_RENDERER"), "cairo") == 0; }

}  // namespace quillmere::platform::gtk
