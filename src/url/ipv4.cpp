#include <vector>

#include "url/code_points.hpp"
#include "url/ip_address.hpp"

namespace quillmere::url::detail {
namespace {

// Values above this are out of range for every part; larger numbers are
// clamped here so that long digit strings cannot overflow.
constexpr std::uint64_t TOO_LARGE = std::uint64_t{1} << 40;

// URL Standard 3.5, "IPv4 number parser". nullopt is failure.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
  // 1. If input is the empty string, then return failure.
  if (input.empty()) return std::nullopt;
  // 3-5. Choose the radix from a "0x"/"0X" or "0" prefix.
  unsigned radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    radix = 16;
    input.remove_prefix(2);
  } else if (input.size() >= 2 && input[0] == '0') {
    radix = 8;
    input.remove_prefix(1);
  }
  // 6. If input is the empty string, then return (0, true).
  if (input.empty()) return 0;
  // 7-8. Every code point must be a radix-R digit.
  std::uint64_t value = 0;
  for (const char c : input) {
    const bool digit = radix == 16  ? is_ascii_hex_digit(c)
                       : radix == 8 ? (c >= '0' && c <= '7')
                                    : is_ascii_digit(c);
    if (!digit) return std::nullopt;
    value = value * radix + static_cast<unsigned>(hex_value(c));
    if (value > TOO_LARGE) value = TOO_LARGE;
  }
  return value;
}

std::vector<std::string_view> split_on_dots(std::string_view input) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto dot = input.find('.', start);
    parts.push_back(input.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

// URL Standard 3.5, "ends in a number checker".
bool ends_in_a_number(std::string_view input) {
  // 1-2. Split on "."; a trailing empty part is ignored unless it is alone.
  auto parts = split_on_dots(input);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  // 3-4. The last part is all ASCII digits...
  const auto last = parts.back();
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) {
    return true;
  }
  // 5. ...or some other IPv4 number (hex, or a lone "0x").
  return parse_ipv4_number(last).has_value();
}

// URL Standard 3.5, "IPv4 parser".
std::optional<std::uint32_t> parse_ipv4(std::string_view input) {
  // 1-2. Split on "."; drop one trailing empty part.
  auto parts = split_on_dots(input);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  // 3. More than four parts: "IPv4-too-many-parts".
  if (parts.size() > 4) return std::nullopt;
  // 4-5. Each part is an IPv4 number ("IPv4-non-numeric-part").
  std::vector<std::uint64_t> numbers;
  for (const auto part : parts) {
    const auto number = parse_ipv4_number(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  // 6-7. Only the last part may exceed 255 ("IPv4-out-of-range-part").
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  // 8. The last part fills the remaining bytes.
  const std::uint64_t last = numbers.back();
  if (last >= (std::uint64_t{1} << (8 * (5 - numbers.size())))) return std::nullopt;
  // 9-13. Combine.
  std::uint64_t ipv4 = last;
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) ipv4 += numbers[i] << (8 * (3 - i));
  return static_cast<std::uint32_t>(ipv4);
}

std::string serialize_ipv4(std::uint32_t address) {
  // URL Standard 3.6, "host serializer", IPv4 case: four decimal numbers.
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += std::to_string((address >> shift) & 0xFF);
    if (shift != 0) out += '.';
  }
  return out;
}

}  // namespace quillmere::url::detail
