/*
 * Keeps a start address as either a parsed URL or a plain path. The alternative held by the
 * variant is the only record of which kind it is, and both queries read it from there.
 */
#include "config/window_address.hpp"

#include <utility>

namespace quillmere::config {

WindowAddress WindowAddress::from_text(std::string_view text) {
  auto parsed = url::parse(text);
  if (parsed) return WindowAddress(std::move(*parsed));
  // A failed parse is not an error: "index.html" has no scheme, so it becomes a path.
  return app_path(std::string(text));
}

WindowAddress WindowAddress::app_path(std::string path) { return WindowAddress(std::move(path)); }

bool WindowAddress::is_external() const { return std::holds_alternative<url::Url>(form_); }

std::string WindowAddress::display_text() const {
  if (const auto* address = std::get_if<url::Url>(&form_)) return address->href();
  return std::get<std::string>(form_);
}

}  // namespace quillmere::config
