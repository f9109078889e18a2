#include "shell/find_bar_texts.hpp"

#include "text/translation.hpp"

namespace quillmere::shell {

std::string match_count_text(std::uint32_t count) {
  if (count == 0) return _("No matches");
  if (count > MAX_COUNTED_MATCHES) {
    // TRANSLATORS: %s is the most the find bar counts, as in "1000+ matches".
    return text::filled(_("%s+ matches"), {std::to_string(MAX_COUNTED_MATCHES)});
  }
  return text::counted("%d match", "%d matches", count);
}

}  // namespace quillmere::shell
