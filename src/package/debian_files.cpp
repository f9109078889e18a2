#include "package/debian_files.hpp"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace quillmere::package {
namespace {

constexpr std::size_t DESCRIPTION_COLUMNS = 79;

bool read_number(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// RFC 5322 date-time, as dpkg-parsechangelog reads it.
std::expected<std::string, PackageError> rfc5322_midnight(std::string_view date) {
  int year = 0, month = 0, day = 0;
  const bool shaped = date.size() == 10 && date[4] == '-' && date[7] == '-';
  if (!shaped || !read_number(date.substr(0, 4), year) || !read_number(date.substr(5, 2), month) ||
      !read_number(date.substr(8, 2), day)) {
    return std::unexpected(
        PackageError{"the release date \"" + std::string(date) + "\" is not YYYY-MM-DD"});
  }
  const std::chrono::year_month_day parsed{std::chrono::year{year},
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
  if (!parsed.ok()) {
    return std::unexpected(
        PackageError{"the release date \"" + std::string(date) + "\" is no day of the calendar"});
  }
  static constexpr std::array<std::string_view, 7> DAYS{"Sun", "Mon", "Tue", "Wed",
                                                        "Thu", "Fri", "Sat"};
  static constexpr std::array<std::string_view, 12> MONTHS{
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::chrono::weekday weekday{std::chrono::sys_days{parsed}};
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d 00:00:00 +0000",
                DAYS[weekday.c_encoding()].data(), day,
                MONTHS[static_cast<std::size_t>(month - 1)].data(), year);
  return std::string(text);
}

void append_wrapped(std::string& out, std::string_view paragraph) {
  std::size_t column = 0;
  std::size_t start = 0;
  while (start < paragraph.size()) {
    const std::size_t space = paragraph.find_first_of(" \n", start);
    const std::string_view word = paragraph.substr(start, space - start);
    if (!word.empty()) {
      if (column > 0 && column + 1 + word.size() > DESCRIPTION_COLUMNS) {
        out += '\n';
        column = 0;
      }
      if (column > 0) {
        out += ' ';
        ++column;
      }
      out += word;
      column += word.size();
    }
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
}

}  // namespace

std::expected<std::string, PackageError> debian_changelog(const ProductFacts& facts,
                                                          std::string_view maintainer,
                                                          std::string_view date) {
  const auto when = rfc5322_midnight(date);
  if (!when) return std::unexpected(when.error());
  return facts.program + " (" + debian_version(facts.version) +
         ") unstable; urgency=medium\n\n  * Release " + facts.version + ".\n\n -- " +
         std::string(maintainer) + "  " + *when + "\n";
}

std::string debian_copyright(const ProductFacts& facts) {
  const std::string notice = facts.copyright.empty() ? "Copyright: the authors of " + facts.name +
                                                           " (the document gives no notice)"
                                                     : facts.copyright;
  return facts.name + " " + facts.version + "\n\n" + notice + "\n";
}

std::string debian_description(const ProductFacts& facts) {
  std::string out;
  std::string_view text = facts.description;
  while (!text.empty()) {
    const std::size_t gap = text.find("\n\n");
    const std::size_t before = out.size();
    append_wrapped(out, text.substr(0, gap));
    if (gap == std::string_view::npos) break;
    if (out.size() > before) out += "\n\n";
    text.remove_prefix(gap + 2);
  }
  while (out.ends_with('\n')) out.pop_back();
  return out;
}

}  // namespace quillmere::package
