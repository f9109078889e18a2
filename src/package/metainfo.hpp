// The product's AppStream metainfo (desktop-application component).
#pragma once

#include <string>
#include <string_view>

#include "package/product_facts.hpp"

namespace quillmere::package {

// Named <identifier>.metainfo.xml. The long description's paragraphs are
// separated by blank lines; `release_date` is the release's YYYY-MM-DD.
std::string metainfo(const ProductFacts& facts, std::string_view release_date);

}  // namespace quillmere::package
