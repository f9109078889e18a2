/*
 * Cuts a text at its blank lines into views of the caller's characters, which are valid only as
 * long as that text is.
 */
#include "text/paragraphs.hpp"

namespace quillmere::text {

std::vector<std::string_view> split_paragraphs(std::string_view text) {
  constexpr std::string_view SEPARATOR = "\n\n";
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t gap = text.find(SEPARATOR);
    pieces.push_back(text.substr(0, gap));
    if (gap == std::string_view::npos) break;
    text.remove_prefix(gap + SEPARATOR.size());
  }
  return pieces;
}

}  // namespace quillmere::text
