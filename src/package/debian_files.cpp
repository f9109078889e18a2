#include "package/debian_files.hpp"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "package/program_license.hpp"
#include "text/paragraphs.hpp"

namespace quillmere::package {
namespace {

constexpr std::size_t DESCRIPTION_COLUMNS = 79;

// Machine-readable debian/copyright format 1.0.
constexpr std::string_view COPYRIGHT_FORMAT =
    "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/";

bool read_number(std::string_view text, int& value) {
  // from_chars stops at the first byte that does not fit the number, so the end is compared too:
  // "1a" is refused, as is empty text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// RFC 5322 date-time, as dpkg-parsechangelog reads it.
std::expected<std::string, PackageError> rfc5322_midnight(std::string_view date) {
  int year = 0, month = 0, day = 0;
  // The size is tested first, which keeps date[4] and date[7] in range.
  const bool shaped = date.size() == 10 && date[4] == '-' && date[7] == '-';
  if (!shaped || !read_number(date.substr(0, 4), year) || !read_number(date.substr(5, 2), month) ||
      !read_number(date.substr(8, 2), day)) {
    return fail("the release date \"" + std::string(date) + "\" is not YYYY-MM-DD");
  }
  const std::chrono::year_month_day parsed{std::chrono::year{year},
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
  // Refuses dates such as 2023-02-30 or month 13; the weekday and the MONTHS index below rely on a
  // real date.
  if (!parsed.ok()) {
    return fail("the release date \"" + std::string(date) + "\" is no day of the calendar");
  }
  static constexpr std::array<std::string_view, 7> DAYS{"Sun", "Mon", "Tue", "Wed",
                                                        "Thu", "Fri", "Sat"};
  static constexpr std::array<std::string_view, 12> MONTHS{
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // c_encoding counts from Sunday as 0, the order of DAYS. 2024-02-29 gives "Thu, 29 Feb 2024
  // 00:00:00 +0000".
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
      // The 1 is the joining space: at column 75 a 3-byte word ends at 79 and stays, a 4-byte one
      // moves down. Widths are bytes, and a word over the limit gets a line to itself, uncut.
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

// The holders as the document names them, or its authors when it names none.
std::string copyright_field(const ProductFacts& facts) {
  std::string holders = copyright_holders(facts.copyright);
  if (holders.empty()) return "the authors of " + facts.name;
  return holders;
}

// A field's value on one logical line: further lines of it one space in,
// none of them empty (Debian Policy 5.1).
std::string field_value(std::string_view text) {
  std::string out;
  bool line_start = false;
  for (char c : text) {
    if (c == '\n') {
      line_start = true;
      continue;
    }
    // Breaks are held back until a character follows, so "A\n\nB\n" becomes "A", then " B", with
    // no empty line or trailing break.
    if (line_start) out += "\n ";
    line_start = false;
    out += c;
  }
  return out;
}

}  // namespace

std::expected<std::string, PackageError> debian_changelog(const ProductFacts& facts,
                                                          std::string_view maintainer,
                                                          std::string_view date) {
  const auto when = rfc5322_midnight(date);
  if (!when) return std::unexpected(when.error());
  // The header takes the Debian form of the version, the bullet the document's own; two spaces
  // must part maintainer and date.
  return facts.program + " (" + debian_version(facts.version) +
         ") unstable; urgency=medium\n\n  * Release " + facts.version + ".\n\n -- " +
         std::string(maintainer) + "  " + *when + "\n";
}

std::string debian_copyright(const ProductFacts& facts) {
  std::string out = "Format: " + std::string(COPYRIGHT_FORMAT) +
                    "\nUpstream-Name: " + field_value(facts.name) +
                    "\n\nFiles: *\nCopyright: " + field_value(copyright_field(facts)) +
                    "\nLicense: " + std::string(PROGRAM_LICENSE) +
                    "\n\nLicense: " + std::string(PROGRAM_LICENSE) + "\n";
  // Each line of the text one space in, an empty one as " ." (Debian Policy 5.1).
  std::string_view text = PROGRAM_LICENSE_TEXT;
  // A final line feed leaves the text empty and ends the loop, so it adds no " ." line.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    out += line.empty() ? " .\n" : " " + std::string(line) + "\n";
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

std::string debian_description(const ProductFacts& facts) {
  std::string out;
  for (std::string_view paragraph : text::split_paragraphs(facts.description)) {
    std::string wrapped;
    append_wrapped(wrapped, paragraph);
    // A paragraph of nothing but spaces wraps to nothing and is skipped, so separators never
    // double.
    if (wrapped.empty()) continue;
    if (!out.empty()) out += "\n\n";
    out += wrapped;
  }
  return out;
}

}  // namespace quillmere::package
