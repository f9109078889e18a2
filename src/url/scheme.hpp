// URL Standard, "special scheme" and "default port".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmere::url::detail {

bool is_special_scheme(std::string_view scheme);
// The default port of a special scheme; nullopt for "file" and for every
// scheme that is not special.
std::optional<std::uint16_t> default_port(std::string_view scheme);

}  // namespace quillmere::url::detail
