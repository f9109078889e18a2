// The texts a Debian package carries besides the program: the changelog and
// copyright files under /usr/share/doc/<package>/, and the extended
// description of its control file.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "package/product_facts.hpp"

namespace quillmere::package {

// One entry for the document's version, dated `date` (YYYY-MM-DD) at midnight UTC.
std::expected<std::string, PackageError> debian_changelog(const ProductFacts& facts,
                                                          std::string_view maintainer,
                                                          std::string_view date);

// The machine-readable copyright file (format 1.0): every file under the
// program's licence, held by whom the document's notice names.
std::string debian_copyright(const ProductFacts& facts);

// The long description in lines of at most 79 columns, paragraphs apart by a
// blank line.
std::string debian_description(const ProductFacts& facts);

}  // namespace quillmere::package
