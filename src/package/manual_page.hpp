// The program's manual page, man(7) markup: what it is, that it takes no
// arguments, and where it keeps its website data.
#pragma once

#include <string>
#include <string_view>

#include "package/product_facts.hpp"

namespace quillmere::package {

// Section 1, <program>.1; `date` is the release's YYYY-MM-DD.
std::string manual_page(const ProductFacts& facts, std::string_view date);

}  // namespace quillmere::package
