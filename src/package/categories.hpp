// The document's category (the bundle's application category names) as
// registered freedesktop menu categories.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::package {

// A main category first, then additional ones; nullopt for an unknown name.
std::optional<std::vector<std::string>> freedesktop_categories(std::string_view category);

// The names freedesktop_categories knows, for error messages.
std::string known_categories();

}  // namespace quillmere::package
