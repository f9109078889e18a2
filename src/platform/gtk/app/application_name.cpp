#include "platform/application_name.hpp"

#include <glib.h>

#include <mutex>
#include <string>

#include "quillmere/assets.hpp"

namespace quillmere::platform {

std::string application_name() {
  // Unset, GLib falls back to the executable's name.
  static std::once_flag named;
  std::call_once(named, [] { g_set_application_name(std::string(assets::PRODUCT_NAME).c_str()); });
  const char* name = g_get_application_name();
  return name ? name : "";
}

}  // namespace quillmere::platform
