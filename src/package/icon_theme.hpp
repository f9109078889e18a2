// Where an icon file of the document goes in the hicolor icon theme
// (freedesktop.org Icon Theme Specification).
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "package/product_facts.hpp"

namespace quillmere::package {

struct ThemeIcon {
  std::string directory;  // "32x32", "128x128@2", "scalable"
  std::string extension;  // "png", "svg"
};

// The other platforms' formats (.icns, .ico): this build leaves them out,
// and they need not exist.
bool is_other_platforms_icon(std::string_view path);

// An SVG is the scalable icon. A PNG's size comes from its header; a name
// ending in "@Nx" makes it the N-times icon of a size N times smaller.
std::expected<ThemeIcon, PackageError> theme_icon(std::string_view path, std::string_view contents);

}  // namespace quillmere::package
