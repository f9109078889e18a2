#include "config/window_address.hpp"

#include <utility>

namespace quillmere::config {

WindowAddress WindowAddress::from_text(std::string_view text) {
  return app_path(std::string(text));
}

WindowAddress WindowAddress::app_path(std::string path) {
  WindowAddress address;
  address.text_ = std::move(path);
  return address;
}

bool WindowAddress::is_external() const { return external_; }

std::string WindowAddress::display_text() const { return text_; }

}  // namespace quillmere::config
