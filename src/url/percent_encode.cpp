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
constexpr Table kC0Control = c0_control_table();
constexpr Table kFragment = with(kC0Control, " \"<>`");
constexpr Table kQuery = with(kC0Control, " \"#<>");
constexpr Table kSpecialQuery = with(kQuery, "'");
constexpr Table kPath = with(kQuery, "?^`{}");
constexpr Table kUserinfo = with(kPath, "/:;=@[\\]|");
constexpr Table kComponent = with(kUserinfo, "$%&+,");

constexpr const Table& table_for(EncodeSet set) {
  switch (set) {
    case EncodeSet::C0Control:
      return kC0Control;
    case EncodeSet::Fragment:
      return kFragment;
    case EncodeSet::Query:
      return kQuery;
    case EncodeSet::SpecialQuery:
      return kSpecialQuery;
    case EncodeSet::Path:
      return kPath;
    case EncodeSet::Userinfo:
      return kUserinfo;
    case EncodeSet::Component:
      return kComponent;
  }
  return kC0Control;
}

}  // namespace

bool in_encode_set(char c, EncodeSet set) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || table_for(set)[byte];
}

void percent_encode(std::string_view input, EncodeSet set, std::string& out) {
  for (const char c : input) percent_encode_byte(c, set, out);
}

std::string percent_decode(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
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
