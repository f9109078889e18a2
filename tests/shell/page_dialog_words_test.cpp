/*
 * Checks the words shown in a page's dialogs: the page's text after cutting and repair, the name
 * of whoever asks, the buttons of each kind and the note on an overlong prompt default. Most
 * checks go through script_dialog_words, which joins the asker's name and the page's text into one
 * set of words. The limits are tested on both sides, at the last value that fits and the first
 * that does not.
 */
#include "shell/page_dialog_words.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::shell {
namespace {

// The piece may be longer than one byte, so count is the number of pieces, not the length of the
// result.
std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(ShownPageText, IsCutAfter1500CharactersOr25LinesAndMadeValid) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // 24 line breaks make 25 lines. In the row with 26, the cut falls before the 25th break, so the
  // ellipsis follows the last kept line directly and does not stand on a line of its own.
  const std::string lines_25 = "1" + repeated("\nx", 24);
  const Case cases[] = {
      {"short", "Delete <b>this</b> & that?", "Delete <b>this</b> & that?"},
      {"1500 characters", repeated("x", 1500), repeated("x", 1500)},
      {"1501 characters", repeated("x", 1501), repeated("x", 1500) + "…"},
      // Characters, not bytes: a 2-byte letter counts once.
      {"1501 letters é", repeated("é", 1501), repeated("é", 1500) + "…"},
      {"25 lines", lines_25, lines_25},
      {"26 lines", lines_25 + "\nx", lines_25 + "…"},
      {"invalid UTF-8", "a\xff", "a\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown_page_text(c.text), c.shown);
  }
  // The same limit has to hold when the text arrives through a dialog, not just when
  // shown_page_text is called directly.
  EXPECT_EQ(script_dialog_words(ScriptDialogKind::Confirm, {"notes.example.org", false},
                                repeated("x", 1501))
                .text,
            repeated("x", 1500) + "…");
}

TEST(PageDialogWords, AFrameOfAnotherOriginIsNamedAsAnEmbeddedPage) {
  struct Case {
    Asker asker;
    const char* name;
  };
  // The flag chooses between the page itself and an embedded one, and a missing host falls back to
  // general words in both cases.
  const Case cases[] = {
      {{"127.0.0.1:41103", false}, "127.0.0.1:41103"},
      {{std::nullopt, false}, "This page"},
      {{"ads.example", true}, "An embedded page on ads.example"},
      {{std::nullopt, true}, "An embedded page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(asker_name(c.asker), c.name);
    EXPECT_EQ(script_dialog_words(ScriptDialogKind::Alert, c.asker, "x").heading,
              std::string(c.name) + " says");
  }
}

TEST(PageDialogWords, EachKindHasItsButtonsAndTheLeavePageQuestionNoTextOfThePage) {
  const Asker site{"notes.example.org", false};
  const auto alert = script_dialog_words(ScriptDialogKind::Alert, site, "Saved");
  EXPECT_EQ(alert.text, "Saved");
  EXPECT_EQ(alert.cancel, "");
  EXPECT_EQ(alert.accept, "_OK");
  for (const auto kind : {ScriptDialogKind::Confirm, ScriptDialogKind::Prompt}) {
    const auto words = script_dialog_words(kind, site, "Sure?");
    EXPECT_EQ(words.cancel, "_Cancel");
    EXPECT_EQ(words.accept, "_OK");
  }
  // The page's own words are passed in and must not appear anywhere: the text is built from the
  // asker's host alone.
  const auto leave = script_dialog_words(ScriptDialogKind::LeavePage, site, "my own words");
  EXPECT_EQ(leave.heading, "Leave this page?");
  EXPECT_EQ(leave.text, "Changes you made on notes.example.org may not be saved.");
  EXPECT_EQ(leave.cancel, "_Stay");
  EXPECT_EQ(leave.accept, "_Leave");
}

TEST(PromptField, ADefaultLongerThanTheFieldHoldsIsGivenBackWholeAndTheDialogSaysSo) {
  EXPECT_TRUE(prompt_field(0).editable);
  // The limit is inclusive: a default of exactly that many characters can still be edited and
  // needs no note.
  EXPECT_TRUE(prompt_field(MAX_PROMPT_FIELD_CHARACTERS).editable);
  EXPECT_EQ(prompt_field(MAX_PROMPT_FIELD_CHARACTERS).note, "");
  // 1048576 is far over the limit, so the field is locked, and the note gives the count with its
  // digits grouped in threes.
  const PromptField long_one = prompt_field(1048576);
  EXPECT_FALSE(long_one.editable);
  EXPECT_EQ(long_one.note,
            "The page’s text, 1,048,576 characters, is too long to edit here; OK gives it back "
            "unchanged.");
  EXPECT_EQ(prompt_field_full_note(), "Only 32,768 characters fit here.");
}

}  // namespace
}  // namespace quillmere::shell
