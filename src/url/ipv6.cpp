/*
 * Turns IPv6 text into eight 16-bit pieces and back again. The parser makes one forward pass,
 * filling pieces from the left and noting where "::" stood; only after the text ends does it move
 * the later pieces to the right end. The serializer first picks the zero run to shorten, then
 * prints. Brackets are written on output but refused on input, and no state outlives a call.
 */
#include <utility>

#include "url/code_points.hpp"
#include "url/ip_address.hpp"

namespace quillmere::url::detail {

// URL Standard 3.5, "IPv6 parser"; the step numbers are the Standard's.
std::optional<Ipv6Address> parse_ipv6(std::string_view input) {
  Ipv6Address address{};
  std::size_t piece_index = 0;
  std::optional<std::size_t> compress;
  std::size_t pointer = 0;
  // Yields NUL past the end, so lookahead needs no bounds check; eof() tells that apart from a NUL
  // in the text.
  const auto at = [&](std::size_t i) { return i < input.size() ? input[i] : '\0'; };
  const auto eof = [&] { return pointer >= input.size(); };

  // 5. A leading "::" ("IPv6-invalid-compression" if only one ":").
  if (at(pointer) == ':') {
    if (at(pointer + 1) != ':') return std::nullopt;
    pointer += 2;
    // The gap takes one slot itself, so "::" stands for at least one zero piece, and
    // "1:2:3:4:5:6:7::8" fails with too many.
    ++piece_index;
    compress = piece_index;
  }
  // 6. Pieces.
  while (!eof()) {
    // 6.1 "IPv6-too-many-pieces".
    if (piece_index == 8) return std::nullopt;
    // 6.2 A second "::" is "IPv6-multiple-compression".
    if (at(pointer) == ':') {
      if (compress) return std::nullopt;
      ++pointer;
      ++piece_index;
      compress = piece_index;
      continue;
    }
    // 6.3-6.4 Up to four hex digits.
    std::uint32_t value = 0;
    std::size_t length = 0;
    while (length < 4 && !eof() && is_ascii_hex_digit(at(pointer))) {
      value = value * 0x10 + static_cast<std::uint32_t>(hex_value(at(pointer)));
      ++pointer;
      ++length;
    }
    // 6.5 An embedded IPv4 address.
    if (at(pointer) == '.' && !eof()) {
      if (length == 0) return std::nullopt;
      // The digits were read as hex but are the first decimal number, so go back and read them
      // again.
      pointer -= length;
      // The address fills two pieces, so index 6 is the last place it can start.
      if (piece_index > 6) return std::nullopt;
      std::size_t numbers_seen = 0;
      while (!eof()) {
        std::optional<std::uint32_t> ipv4_piece;
        if (numbers_seen > 0) {
          if (at(pointer) == '.' && numbers_seen < 4) {
            ++pointer;
          } else {
            return std::nullopt;
          }
        }
        if (eof() || !is_ascii_digit(at(pointer))) return std::nullopt;
        while (!eof() && is_ascii_digit(at(pointer))) {
          const auto number = static_cast<std::uint32_t>(at(pointer) - '0');
          if (!ipv4_piece) {
            ipv4_piece = number;
          } else if (*ipv4_piece == 0) {
            // Refuses a leading zero: "0" passes, "01" does not.
            return std::nullopt;
          } else {
            ipv4_piece = *ipv4_piece * 10 + number;
          }
          // Checked after each digit, so the value never exceeds 2559 and cannot overflow.
          if (*ipv4_piece > 255) return std::nullopt;
          ++pointer;
        }
        // Two numbers share a piece, high byte first: "192.168" gives 192 * 256 + 168 = 49320, or
        // 0xC0A8.
        address[piece_index] =
            static_cast<std::uint16_t>(address[piece_index] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    // 6.6-6.7 A ":" must be followed by another piece.
    if (at(pointer) == ':' && !eof()) {
      ++pointer;
      // A single ":" at the end fails, while in "1::" the second colon is left for the next round
      // to read as the compression.
      if (eof()) return std::nullopt;
    } else if (!eof()) {
      return std::nullopt;
    }
    // 6.8-6.9
    address[piece_index] = static_cast<std::uint16_t>(value);
    ++piece_index;
  }
  // 7. Move the pieces after the compression to the end.
  if (compress) {
    std::size_t swaps = piece_index - *compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      // Works from the last piece backwards, trading each for a zero. "1::2" has 2 at index 2 with
      // compress 2 and one swap, so 2 lands at index 7 and zeros fill the middle.
      std::swap(address[piece_index], address[*compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    // 8. "IPv6-too-few-pieces".
    return std::nullopt;
  }
  return address;
}

std::string serialize_ipv6(const Ipv6Address& address) {
  // URL Standard 3.6, "host serializer", IPv6 case: the first longest run of
  // two or more zero pieces is compressed to "::".
  std::optional<std::size_t> compress;
  // Starting at 1 leaves a lone zero piece uncompressed, and the strict comparison below keeps the
  // earlier of two equal runs.
  std::size_t best_length = 1;
  for (std::size_t i = 0; i < address.size();) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < address.size() && address[end] == 0) ++end;
    if (end - i > best_length) {
      best_length = end - i;
      compress = i;
    }
    i = end;
  }

  constexpr std::string_view HEX = "0123456789abcdef";
  std::string out = "[";
  bool ignore0 = false;
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (ignore0 && address[i] == 0) continue;
    ignore0 = false;
    if (compress == i) {
      // After index 0 the previous piece has already written one ":", so a single one completes
      // the "::".
      out += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    bool leading = true;
    for (int shift = 12; shift >= 0; shift -= 4) {
      const unsigned digit = (address[i] >> shift) & 0xF;
      // Skips leading zeros but keeps the last digit, so 0x00a0 prints "a0" and 0 prints "0".
      if (leading && digit == 0 && shift != 0) continue;
      leading = false;
      out += HEX[digit];
    }
    if (i != 7) out += ':';
  }
  out += ']';
  return out;
}

}  // namespace quillmere::url::detail
