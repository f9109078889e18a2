// A build option's start address written into a copy of the document, so
// that the program and its package still read one document.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "package/product_facts.hpp"

namespace quillmere::package {

// `document` with its first window entry's "url" set to the URL
// serialization of `address`; every other byte stays. An address that is
// not an absolute URL fails with the start-up error's text, e.g.
// "Error: UrlError(RelativeUrlWithoutBase)".
std::expected<std::string, PackageError> with_start_address(std::string_view document,
                                                            std::string_view address);

}  // namespace quillmere::package
