#include "web/print_file_name.hpp"

#include <optional>

#include "download/download_name.hpp"
#include "url/display_host.hpp"

namespace quillmere::web {

namespace {

// The longest extension the print dialog adds, with its dot: made safe with
// it, the name keeps room for it when it is cut.
constexpr std::string_view LONGEST_EXTENSION = ".pdf";

// `text` as a safe file name without an extension, or none when nothing of
// it is left.
std::optional<std::string> safe_stem(std::string_view text) {
  const std::string safe =
      download::safe_file_name(std::string(text) + std::string(LONGEST_EXTENSION));
  if (!safe.ends_with(LONGEST_EXTENSION)) return std::nullopt;
  std::string stem = safe.substr(0, safe.size() - LONGEST_EXTENSION.size());
  // "Minutes." would print to "Minutes..pdf".
  while (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.pop_back();
  if (stem.empty()) return std::nullopt;
  return stem;
}

}  // namespace

std::string print_file_name(std::string_view title, std::string_view address) {
  if (auto stem = safe_stem(title)) return *stem;
  if (const auto host = url::display_host(address)) {
    if (auto stem = safe_stem(*host)) return *stem;
  }
  return _(UNTITLED_PRINT_NAME);
}

}  // namespace quillmere::web
