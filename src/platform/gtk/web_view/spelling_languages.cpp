/*
 * Turns the locale variables into an ordered list of language tags without duplicates: the
 * variables are read into views, each entry is cut down to its tag, and a tag's first appearance
 * fixes its place.
 */
#include "platform/gtk/web_view/spelling_languages.hpp"

#include <algorithm>
#include <cstdlib>

namespace quillmere::platform::gtk {
namespace {

// The view borrows the environment's own storage, so it holds only until that variable changes.
std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "de_DE.UTF-8@euro" -> "de_DE"; the C and POSIX locales give nothing.
std::string_view language_tag(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale == "C" || locale == "POSIX") return {};
  return locale;
}

void add(std::vector<std::string>& languages, std::string_view locale) {
  const std::string_view tag = language_tag(locale);
  if (tag.empty() || std::ranges::find(languages, tag) != languages.end()) return;
  languages.emplace_back(tag);
}

}  // namespace

LocaleVariables locale_variables_from_environment() {
  return LocaleVariables{variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"),
                         variable("LANG")};
}

std::vector<std::string> spelling_languages(const LocaleVariables& locale) {
  std::vector<std::string> languages;
  std::string_view list = locale.language;
  while (!list.empty()) {
    // With "de_DE:en_GB" the first pass adds de_DE and leaves "en_GB"; the second finds no colon,
    // takes the rest whole and empties the list.
    const auto colon = list.find(':');
    add(languages, list.substr(0, colon));
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
  }
  for (std::string_view posix : {locale.lc_all, locale.lc_messages, locale.lang}) {
    // The first variable with a value decides alone, even if it adds nothing: LC_ALL=C hides
    // LANG=de_DE.
    if (posix.empty()) continue;
    add(languages, posix);
    break;
  }
  return languages;
}

}  // namespace quillmere::platform::gtk
