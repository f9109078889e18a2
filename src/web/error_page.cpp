#include "web/error_page.hpp"

#include <utility>

#include "quillmere/assets.hpp"
#include "text/markup.hpp"
#include "text/translation.hpp"

namespace quillmere::web {

std::string error_page_html(const ErrorPage& page) {
  // The page says the language of the texts it shows, and its direction.
  const text::TextLanguage language = text::text_language();
  const std::pair<std::string_view, std::string_view> slots[] = {
      {"{{lang}}", language.tag},    {"{{dir}}", language.right_to_left ? "rtl" : "ltr"},
      {"{{product}}", page.product}, {"{{headline}}", page.headline},
      {"{{subject}}", page.subject}, {"{{reason}}", page.reason},
      {"{{action}}", page.action},   {"{{back}}", _("Back")}};
  // One pass over the template, so a value that looks like a slot stays text.
  std::string html;
  std::string_view rest = assets::ERROR_PAGE;
  while (!rest.empty()) {
    const auto open = rest.find("{{");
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
    if (!filled) {
      html += rest.substr(0, 2);
      rest.remove_prefix(2);
    }
  }
  return html;
}

}  // namespace quillmere::web
