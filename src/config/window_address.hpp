// The start address of a window entry: an external address (an absolute URL)
// or a path relative to the application's own content.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "url/url.hpp"

namespace quillmere::config {

class WindowAddress {
 public:
  // A text that parses as an absolute URL (WHATWG URL Standard, no base) is an
  // external address; every other text, the empty one included, is a path.
  static WindowAddress from_text(std::string_view text);
  static WindowAddress app_path(std::string path);

  bool is_external() const;
  // What the web view loads: the URL's serialization, or the path unchanged.
  std::string display_text() const;

 private:
  explicit WindowAddress(std::variant<url::Url, std::string> form) : form_(std::move(form)) {}

  std::variant<url::Url, std::string> form_;
};

}  // namespace quillmere::config
