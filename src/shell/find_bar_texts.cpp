#include "shell/find_bar_texts.hpp"

namespace quillmere::shell {

std::string match_count_text(std::uint32_t count) {
  if (count == 0) return "No matches";
  if (count == 1) return "1 match";
  if (count > MAX_COUNTED_MATCHES) return std::to_string(MAX_COUNTED_MATCHES) + "+ matches";
  return std::to_string(count) + " matches";
}

}  // namespace quillmere::shell
