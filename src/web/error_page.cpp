/*
 * Builds the error page by copying the template up to each double brace and putting the escaped
 * value in place of a known slot.
 */
#include "web/error_page.hpp"

#include <utility>

#include "quillmere/assets.hpp"
#include "text/markup.hpp"

namespace quillmere::web {

std::string error_page_html(const ErrorPage& page) {
  const std::pair<std::string_view, std::string_view> slots[] = {{"{{product}}", page.product},
                                                                 {"{{headline}}", page.headline},
                                                                 {"{{subject}}", page.subject},
                                                                 {"{{reason}}", page.reason},
                                                                 {"{{action}}", page.action}};
  // One pass over the template, so a value that looks like a slot stays text.
  std::string html;
  std::string_view rest = assets::ERROR_PAGE;
  while (!rest.empty()) {
    const auto open = rest.find("{{");
    // When no braces are left, `open` is npos and substr takes the whole remainder.
    html += rest.substr(0, open);
    if (open == std::string_view::npos) break;
    rest.remove_prefix(open);
    bool filled = false;
    for (const auto& [slot, value] : slots) {
      if (rest.starts_with(slot)) {
        html += text::escape_markup(value);
        rest.remove_prefix(slot.size());
        filled = true;
        break;
      }
    }
    // Braces that start no known slot are copied as they are. Stepping past them also keeps the
    // loop going: otherwise the next search would find the same pair again, without end.
    if (!filled) {
      html += rest.substr(0, 2);
      rest.remove_prefix(2);
    }
  }
  return html;
}

}  // namespace quillmere::web
