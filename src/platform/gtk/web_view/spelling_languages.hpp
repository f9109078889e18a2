// The languages text fields are checked in: those of the user's locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform::gtk {

// The locale variables as the environment has them; empty when unset.
struct LocaleVariables {
  std::string_view language = {};     // LANGUAGE: a colon-separated list, GNU's
  std::string_view lc_all = {};       // LC_ALL
  std::string_view lc_messages = {};  // LC_MESSAGES
  std::string_view lang = {};         // LANG
};

LocaleVariables locale_variables_from_environment();

// Locale tags such as "de_DE", most preferred first: the LANGUAGE list, then
// the one locale POSIX gives messages (LC_ALL over LC_MESSAGES over LANG).
// Codesets and modifiers are dropped ("de_DE.UTF-8@euro" is "de_DE"); the C
// and POSIX locales name no language.
std::vector<std::string> spelling_languages(const LocaleVariables& locale);

}  // namespace quillmere::platform::gtk
