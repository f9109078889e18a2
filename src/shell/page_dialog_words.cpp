#include "shell/page_dialog_words.hpp"

#include <cstddef>

namespace quillmere::shell {

namespace {

// 32768 as "32,768": the notes show the figure as people read it.
std::string grouped(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

}  // namespace

std::string asker_name(const Asker& asker) {
  if (asker.embedded) return asker.host ? "An embedded page on " + *asker.host : "An embedded page";
  return asker.host.value_or("This page");
}

ScriptDialogWords script_dialog_words(ScriptDialogKind kind, const Asker& asker,
                                      const std::string& message) {
  const std::string says = asker_name(asker) + " says";
  switch (kind) {
    case ScriptDialogKind::Alert:
      return {says, message, {}, "_OK"};
    case ScriptDialogKind::Confirm:
    case ScriptDialogKind::Prompt:
      return {says, message, "_Cancel", "_OK"};
    case ScriptDialogKind::LeavePage:
      // Browsers show no text of the page's own here.
      return {"Leave this page?", "Changes you made on " + asker_name(asker) + " may not be saved.",
              "_Stay", "_Leave"};
  }
  return {says, message, {}, "_OK"};
}

PromptField prompt_field(std::size_t default_characters) {
  if (default_characters <= MAX_PROMPT_FIELD_CHARACTERS) return {true, {}};
  return {false, "The page’s text, " + grouped(default_characters) +
                     " characters, is too long to edit here; OK gives it back unchanged."};
}

std::string prompt_field_full_note() {
  return "Only " + grouped(MAX_PROMPT_FIELD_CHARACTERS) + " characters fit here.";
}

}  // namespace quillmere::shell
