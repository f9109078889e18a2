// URL Standard 4.4, the basic URL parser (without state override:
// nothing in this program edits a parsed URL).
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string_view>

#include "url/url.hpp"

namespace quillmere::url::detail {

// Inputs of this many bytes or more fail with Overflow.
inline constexpr std::size_t MAX_INPUT_LENGTH = std::size_t{1} << 32;

class BasicParser {
 public:
  // `base` may be null. `max_input_length` exists so that tests can reach
  // the Overflow failure without a 4 GiB string.
  [[nodiscard]] static std::expected<Url, ParseError> parse(
      std::string_view input, const Url* base, std::size_t max_input_length = MAX_INPUT_LENGTH);
};

}  // namespace quillmere::url::detail
