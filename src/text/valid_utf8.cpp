#include "text/valid_utf8.hpp"

#include <cstdint>

#include "text/utf8_lead.hpp"

namespace quillmere::text {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Encoding Standard, "UTF-8 decoder": the length of the valid
// sequence at `pos`, or 0 if the bytes there are an error. `consumed` is
// how many bytes the error swallows (at least one).
std::size_t valid_sequence_length(std::string_view bytes, std::size_t pos, std::size_t& consumed) {
  consumed = 1;
  const auto lead = utf8_lead(static_cast<std::uint8_t>(bytes[pos]));
  if (!lead) return 0;
  const std::size_t needed = lead->continuation_bytes;
  std::uint8_t lower = lead->first_low;
  std::uint8_t upper = lead->first_high;
  for (std::size_t seen = 1; seen <= needed; ++seen) {
    if (pos + seen >= bytes.size()) {
      consumed = seen;
      return 0;
    }
    const auto byte = static_cast<std::uint8_t>(bytes[pos + seen]);
    if (byte < lower || byte > upper) {
      // The offending byte is not consumed; it starts the next sequence.
      consumed = seen;
      return 0;
    }
    lower = 0x80;
    upper = 0xBF;
  }
  return needed + 1;
}

}  // namespace

std::string valid_utf8(std::string_view bytes) {
  std::string out;
  std::size_t pos = 0;
  std::size_t clean_from = 0;
  while (pos < bytes.size()) {
    std::size_t consumed = 0;
    const std::size_t length = valid_sequence_length(bytes, pos, consumed);
    if (length != 0) {
      pos += length;
      continue;
    }
    if (out.empty()) out.reserve(bytes.size() + 2);
    out.append(bytes.substr(clean_from, pos - clean_from));
    out.append(REPLACEMENT);
    pos += consumed;
    clean_from = pos;
  }
  if (clean_from == 0) return std::string(bytes);
  out.append(bytes.substr(clean_from));
  return out;
}

}  // namespace quillmere::text
