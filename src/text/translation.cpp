/*
 * Looks texts up with gettext and puts values into them. Message, filled and counted all share
 * fill, so a translation may reorder its placeholders by number. start_translations must run
 * before the lookups, or they find no catalogue of this domain.
 */
#include "text/translation.hpp"

#include <algorithm>
#include <array>
#include <clocale>
#include <span>

namespace quillmere::text {

namespace {

// Languages written from right to left, by their primary subtag.
constexpr std::array<std::string_view, 10> RIGHT_TO_LEFT{"ar", "ckb", "dv", "fa", "he",
                                                         "ps", "sd",  "ug", "ur", "yi"};

// A numbered placeholder also moves the running position: with values a, b, c, "%2$s of %s" gives
// "b of c". One without a value stays in the text as written.
template <typename Value>
std::string fill(std::string_view pattern, std::span<const Value> values) {
  std::string text;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      text += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    // %N$s: the Nth value, counted from 1.
    std::size_t end = i + 1;
    std::size_t position = 0;
    while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9') {
      position = position * 10 + static_cast<std::size_t>(pattern[end] - '0');
      ++end;
    }
    std::size_t index = next;
    // Position 0 is refused because subtracting 1 would wrap around.
    if (end > i + 1 && end < pattern.size() && pattern[end] == '$' && position > 0) {
      index = position - 1;
      ++end;
    } else {
      // Digits without "$" are no position; going back to the first digit makes the test below
      // fail, so "%5d" is kept literally.
      end = i + 1;
    }
    if (end < pattern.size() && (pattern[end] == 's' || pattern[end] == 'd') &&
        index < values.size()) {
      text += values[index];
      next = index + 1;
      i = end;
      continue;
    }
    text += '%';
  }
  return text;
}

}  // namespace

void start_translations(const std::string& domain, const std::filesystem::path& locale_folder) {
  // Takes the locale from the environment; in the initial "C" locale gettext would return the
  // texts untranslated.
  std::setlocale(LC_ALL, "");
  bindtextdomain(domain.c_str(), locale_folder.c_str());
  bind_textdomain_codeset(domain.c_str(), "UTF-8");
  textdomain(domain.c_str());
}

std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
  return fill(pattern, std::span(values.begin(), values.size()));
}

std::string Message::english() const { return fill(pattern_, std::span(values_)); }

std::string Message::translated() const { return fill(gettext(pattern_), std::span(values_)); }

// The count is used twice: as a number to choose the plural form, then as text to fill it.
std::string counted(const char* one, const char* many, unsigned long count) {
  return filled(ngettext(one, many, count), {std::to_string(count)});
}

TextLanguage text_language() {
  // The catalogue's header names its language; without a catalogue the
  // texts are the English ones.
  const std::string_view header = gettext("");
  constexpr std::string_view FIELD = "Language: ";
  std::string tag = "en";
  if (const auto start = header.find(FIELD); start != std::string_view::npos) {
    const std::string_view rest = header.substr(start + FIELD.size());
    // Cuts off charset and modifier, so "sr@latin" gives "sr". An empty value leaves "en".
    const std::string_view value = rest.substr(0, rest.find_first_of("\n@."));
    if (!value.empty()) tag = value;
  }
  std::replace(tag.begin(), tag.end(), '_', '-');
  // This is a view into tag, so it must be used before tag is moved into the result. "ar_EG" has
  // become "ar-EG" by now, and its primary part "ar" is in the list.
  const std::string_view primary = std::string_view(tag).substr(0, tag.find('-'));
  const bool right_to_left =
      std::find(RIGHT_TO_LEFT.begin(), RIGHT_TO_LEFT.end(), primary) != RIGHT_TO_LEFT.end();
  return {std::move(tag), right_to_left};
}

}  // namespace quillmere::text
