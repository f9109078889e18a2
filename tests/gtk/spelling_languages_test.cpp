#include "platform/gtk/web_view/spelling_languages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::platform::gtk {
namespace {

TEST(SpellingLanguages, ComeFromLanguageThenTheMessagesLocale) {
  const struct {
    LocaleVariables locale;
    std::vector<std::string> expected;
  } cases[] = {
      {{}, {}},
      {{.lang = "de_DE.UTF-8"}, {"de_DE"}},
      {{.lang = "de_AT.ISO-8859-1@euro"}, {"de_AT"}},
      {{.lang = "sr_RS@latin"}, {"sr_RS"}},
      {{.language = "fr_CA:fr:en_GB", .lang = "fr_CA.UTF-8"}, {"fr_CA", "fr", "en_GB"}},
      {{.language = "pt_BR::", .lang = "de_DE.UTF-8"}, {"pt_BR", "de_DE"}},
      // LC_ALL overrides LC_MESSAGES, which overrides LANG.
      {{.lc_all = "nl_NL.UTF-8", .lc_messages = "it_IT", .lang = "de_DE"}, {"nl_NL"}},
      {{.lc_messages = "it_IT", .lang = "de_DE"}, {"it_IT"}},
      // The C and POSIX locales name no language, whatever LANG says.
      {{.lc_all = "C.UTF-8", .lang = "de_DE.UTF-8"}, {}},
      {{.language = "C:POSIX", .lang = "POSIX"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale.language) + "|" + std::string(c.locale.lc_all) + "|" +
                 std::string(c.locale.lc_messages) + "|" + std::string(c.locale.lang));
    EXPECT_EQ(spelling_languages(c.locale), c.expected);
  }
}

}  // namespace
}  // namespace quillmere::platform::gtk
