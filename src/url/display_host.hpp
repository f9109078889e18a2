// The host an address is shown by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::url {

// The serialized host of `address`, with its port where the address names
// one other than the scheme's default; none for an address that does not
// parse or has no host (file:, data:, about:).
std::optional<std::string> display_host(std::string_view address);

}  // namespace quillmere::url
