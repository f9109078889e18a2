// What a lead byte starts in well-formed UTF-8: the Unicode Standard's
// table 3-7 (Well-Formed UTF-8 Byte Sequences), whose bounds the Encoding
// Standard's UTF-8 decoder uses too.
#pragma once

#include <cstddef>
#include <optional>

namespace quillmere::text {

struct Utf8Lead {
  // How many continuation bytes follow; none for ASCII.
  std::size_t continuation_bytes = 0;
  // The range of the first continuation byte, which rules out overlong
  // forms, surrogates and values above U+10FFFF. Later ones are 80..BF.
  unsigned char first_low = 0x80;
  unsigned char first_high = 0xBF;
};

// None for a byte that starts no well-formed sequence (80..C1, F5..FF).
constexpr std::optional<Utf8Lead> utf8_lead(unsigned char lead) {
  if (lead < 0x80) return Utf8Lead{};
  if (lead >= 0xC2 && lead <= 0xDF) return Utf8Lead{.continuation_bytes = 1};
  if (lead == 0xE0) return Utf8Lead{.continuation_bytes = 2, .first_low = 0xA0};
  if (lead == 0xED) return Utf8Lead{.continuation_bytes = 2, .first_high = 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return Utf8Lead{.continuation_bytes = 2};
  if (lead == 0xF0) return Utf8Lead{.continuation_bytes = 3, .first_low = 0x90};
  if (lead == 0xF4) return Utf8Lead{.continuation_bytes = 3, .first_high = 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return Utf8Lead{.continuation_bytes = 3};
  return std::nullopt;
}

}  // namespace quillmere::text
