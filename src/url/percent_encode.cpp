/*
 * Decides which bytes must be escaped in each part of a URL, and escapes or unescapes text
 * accordingly. The sets are tables built at compile time, each derived from a smaller one, so a
 * character added to one set also reaches those built on it. Encoding goes byte by byte through
 * the set lookup; decoding uses no set.
 */
#include "url/percent_encode.hpp"

#include <array>

#include "url/code_points.hpp"

namespace quillmere::url::detail {
namespace {

using Table = std::array<bool, 128>;

constexpr Table with(Table table, std::string_view extra) {
  for (const char c : extra) table[static_cast<unsigned char>(c)] = true;
  return table;
}

constexpr Table c0_control_table() {
  Table table{};
  for (int c = 0; c <= 0x1F; ++c) table[c] = true;
  table[0x7F] = true;
  return table;
}

// URL Standard 1.3, the percent-encode sets, as ASCII tables.
constexpr Table C0_CONTROL_SET = c0_control_table();
constexpr Table FRAGMENT_SET = with(C0_CONTROL_SET, " \"<>`");
constexpr Table QUERY_SET = with(C0_CONTROL_SET, " \"#<>");
constexpr Table SPECIAL_QUERY_SET = with(QUERY_SET, "'");
constexpr Table PATH_SET = with(QUERY_SET, "?^`{}");
constexpr Table USERINFO_SET = with(PATH_SET, "/:;=@[\\]|");
// The only set here with "%". The others leave existing escapes alone, while this one turns "%20"
// into "%2520".
constexpr Table COMPONENT_SET = with(USERINFO_SET, "$%&+,");

constexpr const Table& table_for(EncodeSet set) {
  switch (set) {
    case EncodeSet::C0Control:
      return C0_CONTROL_SET;
    case EncodeSet::Fragment:
      return FRAGMENT_SET;
    case EncodeSet::Query:
      return QUERY_SET;
    case EncodeSet::SpecialQuery:
      return SPECIAL_QUERY_SET;
    case EncodeSet::Path:
      return PATH_SET;
    case EncodeSet::Userinfo:
      return USERINFO_SET;
    case EncodeSet::Component:
      return COMPONENT_SET;
  }
  // Reached only for a value outside the enumerators.
  return C0_CONTROL_SET;
}

}  // namespace

bool in_encode_set(char c, EncodeSet set) {
  const auto byte = static_cast<unsigned char>(c);
  // The range test must come first, because the tables have just 128 entries.
  return byte >= 0x80 || table_for(set)[byte];
}

void percent_encode(std::string_view input, EncodeSet set, std::string& out) {
  for (const char c : input) percent_encode_byte(c, set, out);
}

std::string percent_decode(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    // A malformed or cut-off escape such as "%zz" or a final "%4" is copied unchanged. Decoded
    // bytes are not scanned again, so "%2541" becomes "%41".
    if (input[i] == '%' && i + 2 < input.size() && is_ascii_hex_digit(input[i + 1]) &&
        is_ascii_hex_digit(input[i + 2])) {
      out += static_cast<char>(hex_value(input[i + 1]) * 16 + hex_value(input[i + 2]));
      i += 2;
    } else {
      out += input[i];
    }
  }
  return out;
}

}  // namespace quillmere::url::detail
