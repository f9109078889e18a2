// What the window's dialogs say on a page's behalf: whose name they carry
// and the words of a page's alert, confirm, prompt and leave-page question.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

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

// `message` is the page's own text.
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
