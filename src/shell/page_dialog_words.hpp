// What the window's dialogs say on a page's behalf: whose name they carry
// and the words of a page's alert, confirm, prompt and leave-page question.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::shell {

// Who asks: the host of the document that raised the dialog, and whether
// that document is a frame of another origin than the page's.
struct Asker {
  // None for a document without a host, or one the engine did not name.
  std::optional<std::string> host;
  bool embedded = false;
};

// "127.0.0.1:41103", "This page", "An embedded page on ads.example" or
// "An embedded page".
std::string asker_name(const Asker& asker);

enum class ScriptDialogKind { Alert, Confirm, Prompt, LeavePage };

struct ScriptDialogWords {
  std::string heading;
  std::string text;
  // The button labels, an underscore before each one's access key; no
  // cancel button when empty. Accept is the default, for Return.
  std::string cancel;
  std::string accept;
};

// The page's text as a dialog shows it: made valid UTF-8 and cut with "…"
// after MAX_SHOWN_PAGE_CHARACTERS characters or MAX_SHOWN_PAGE_LINES lines,
// so that the dialog fits on the screen: laid out whole, a megabyte of it
// holds the main loop for seconds and comes out as one garbled line.
inline constexpr std::size_t MAX_SHOWN_PAGE_CHARACTERS = 1500;
inline constexpr std::size_t MAX_SHOWN_PAGE_LINES = 25;
std::string shown_page_text(std::string_view page_text);

// `message` is the page's own text, shown as shown_page_text gives it.
ScriptDialogWords script_dialog_words(ScriptDialogKind kind, const Asker& asker,
                                      const std::string& message);

// A prompt's text field. A single-line field edits up to this many
// characters; a longer default is given back whole when the user accepts
// it, shown without a field to edit it in.
inline constexpr std::size_t MAX_PROMPT_FIELD_CHARACTERS = 32768;

struct PromptField {
  bool editable;
  // Shown below the field, or in its place; empty for none.
  std::string note;
};

// For a prompt whose default text has `default_characters` characters.
PromptField prompt_field(std::size_t default_characters);

// Shown once what the user typed or pasted fills an editable field.
std::string prompt_field_full_note();

}  // namespace quillmere::shell
