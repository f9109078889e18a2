// The product's desktop entry (freedesktop.org Desktop Entry Specification 1.5).
#pragma once

#include <string>

#include "package/product_facts.hpp"

namespace quillmere::package {

// Named <identifier>.desktop. Its Icon is the identifier, and StartupWMClass
// is the identifier too: the window's WM_CLASS and Wayland app id. Keywords
// are the summary's own words, less function words and the product's name.
std::string desktop_entry(const ProductFacts& facts);

}  // namespace quillmere::package
