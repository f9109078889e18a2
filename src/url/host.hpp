// URL Standard 3.5, "host parsing", returning the serialized host.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "url/url.hpp"

namespace quillmere::url::detail {

// "Host parser": `input` is the host text of a URL; `is_opaque` is true for
// URLs that are not special. The result is already serialized.
[[nodiscard]] std::expected<std::string, ParseErrorKind> parse_host(std::string_view input,
                                                                    bool is_opaque);

// "Domain to ASCII" with beStrict false: UTS #46 ToASCII through ICU,
// then the forbidden domain code point check.
[[nodiscard]] std::expected<std::string, ParseErrorKind> domain_to_ascii(std::string_view domain);

}  // namespace quillmere::url::detail
