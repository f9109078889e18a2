#include "text/translation.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace quillmere::text {
namespace {

TEST(Filled, PutsEachValueWhereItsPlaceholderStands) {
  const struct {
    std::string_view pattern;
    std::string_view text;
  } cases[] = {
      {"Hide %s", "Hide Quillmere"},
      {"%s beenden", "Quillmere beenden"},
      {"%s and %s", "Quillmere and notes"},
      {"%2$s, then %1$s", "notes, then Quillmere"},
      {"%d%% of %s", "Quillmere% of notes"},
      // What no value fills stays as written.
      {"%s %s %s", "Quillmere notes %s"},
      {"%x and a trailing %", "%x and a trailing %"},
      {"%3$s", "%3$s"},
  };
  for (const auto& [pattern, text] : cases) {
    EXPECT_EQ(filled(pattern, {"Quillmere", "notes"}), text) << pattern;
  }
}

TEST(Filled, AValueThatLooksLikeAPlaceholderStaysText) {
  EXPECT_EQ(filled("%s says %s", {"%s", "%1$s"}), "%s says %1$s");
}

// The catalogue compiled from data/translation_test_he.po, looked up as the
// program looks up its own.
class TranslationTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LOCPATH", TRANSLATION_TEST_LOCPATH, 1);
    setenv("LC_ALL", "he_IL.UTF-8", 1);
    setenv("LANGUAGE", "he", 1);
    start_translations("translation_test", TRANSLATION_TEST_LOCALE_DIR);
  }
  void TearDown() override {
    unsetenv("LANGUAGE");
    unsetenv("LOCPATH");
    setenv("LC_ALL", "C.UTF-8", 1);
    textdomain("messages");
    std::setlocale(LC_ALL, "C");
  }
};

TEST_F(TranslationTest, TextsCountsAndMessagesComeFromTheCatalogue) {
  EXPECT_EQ(filled(_("%1$s wants to open a “%2$s:” link."), {"notes.example", "mailto"}),
            "notes.example מבקש לפתוח קישור “mailto:”.");
  EXPECT_EQ(counted("%d file", "%d files", 1), "קובץ 1");
  EXPECT_EQ(counted("%d file", "%d files", 3), "3 קבצים");
  const Message message(N_("It is a file, not a folder."));
  EXPECT_EQ(message.english(), "It is a file, not a folder.");
  EXPECT_EQ(message.translated(), "זהו קובץ, לא תיקייה.");
  EXPECT_STREQ(worded(N_("It is a file, not a folder."), Reader::Log),
               "It is a file, not a folder.");
  // A context tells apart what the same English words say.
  EXPECT_STREQ(C_("verb", "Open"), "פתיחה");
  EXPECT_STREQ(C_("adjective", "Open"), "Open");
}

TEST_F(TranslationTest, TheLanguageIsTheCataloguesWithItsDirection) {
  const TextLanguage language = text_language();
  EXPECT_EQ(language.tag, "he-IL");
  EXPECT_TRUE(language.right_to_left);
}

TEST(TextLanguage, WithoutACatalogueTheTextsAreEnglishLeftToRight) {
  const TextLanguage language = text_language();
  EXPECT_EQ(language.tag, "en");
  EXPECT_FALSE(language.right_to_left);
}

}  // namespace
}  // namespace quillmere::text
