#include "shell/page_dialog_words.hpp"

#include <gtest/gtest.h>

namespace quillmere::shell {
namespace {

TEST(PageDialogWords, AFrameOfAnotherOriginIsNamedAsAnEmbeddedPage) {
  struct Case {
    Asker asker;
    const char* name;
  };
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
  const auto leave = script_dialog_words(ScriptDialogKind::LeavePage, site, "my own words");
  EXPECT_EQ(leave.heading, "Leave this page?");
  EXPECT_EQ(leave.text, "Changes you made on notes.example.org may not be saved.");
  EXPECT_EQ(leave.cancel, "_Stay");
  EXPECT_EQ(leave.accept, "_Leave");
}

TEST(PromptField, ADefaultLongerThanTheFieldHoldsIsGivenBackWholeAndTheDialogSaysSo) {
  EXPECT_TRUE(prompt_field(0).editable);
  EXPECT_TRUE(prompt_field(MAX_PROMPT_FIELD_CHARACTERS).editable);
  EXPECT_EQ(prompt_field(MAX_PROMPT_FIELD_CHARACTERS).note, "");
  const PromptField long_one = prompt_field(1048576);
  EXPECT_FALSE(long_one.editable);
  EXPECT_EQ(long_one.note,
            "The page’s text, 1,048,576 characters, is too long to edit here; OK gives it back "
            "unchanged.");
  EXPECT_EQ(prompt_field_full_note(), "Only 32,768 characters fit here.");
}

}  // namespace
}  // namespace quillmere::shell
