// URL Standard 1.3, "Percent-encoded bytes": the encode sets, UTF-8
// percent-encoding and percent-decoding.
#pragma once

#include <string>
#include <string_view>

namespace quillmere::url::detail {

// Each set contains the one before it, except special-query (query plus ')
// and fragment (C0 control plus a few).
enum class EncodeSet {
  C0Control,
  Fragment,
  Query,
  SpecialQuery,
  Path,
  Userinfo,
  Component,
};

// Whether the code point starting with byte `c` is in `set`. Every byte of
// a non-ASCII code point is in every set.
bool in_encode_set(char c, EncodeSet set);

// "UTF-8 percent-encode" one byte of UTF-8 text and append it to `out`.
inline void percent_encode_byte(char c, EncodeSet set, std::string& out) {
  if (!in_encode_set(c, set)) {
    out += c;
    return;
  }
  constexpr std::string_view HEX = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  out += '%';
  out += HEX[byte >> 4];
  out += HEX[byte & 0xF];
}

// "UTF-8 percent-encode" every code point of `input` and append to `out`.
void percent_encode(std::string_view input, EncodeSet set, std::string& out);

// "Percent-decode": every "%" followed by two hex digits becomes that byte.
std::string percent_decode(std::string_view input);

}  // namespace quillmere::url::detail
