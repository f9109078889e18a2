/*
 * Escapes text in one pass over its bytes; text that is already escaped gets escaped a second
 * time.
 */
#include "text/markup.hpp"

namespace quillmere::text {

std::string escape_markup(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      // Bytes of multi-byte UTF-8 characters never equal the ASCII ones above, so they pass
      // unchanged.
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace quillmere::text
