/*
 * Checks a dotted name element by element, through views into the text, and stops at the first
 * breach.
 */
#include "text/application_id.hpp"

#include <algorithm>
#include <cctype>

namespace quillmere::text {
namespace {

bool is_id_element_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

}  // namespace

bool is_application_id(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  std::size_t elements = 0;
  // The "<=" gives a trailing dot its empty last element: for "org." the second turn starts at 4,
  // the size, and is refused. Without a final dot, end + 1 passes the size and ends the loop.
  for (std::size_t start = 0; start <= id.size(); ++elements) {
    const std::size_t end = std::min(id.find('.', start), id.size());
    const std::string_view element = id.substr(start, end - start);
    if (element.empty() || std::isdigit(static_cast<unsigned char>(element.front()))) return false;
    for (char c : element) {
      if (!is_id_element_char(c)) return false;
    }
    start = end + 1;
  }
  return elements >= 2;
}

}  // namespace quillmere::text
