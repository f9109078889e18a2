#include "shell/page_dialog_words.hpp"

#include <cstddef>

#include "text/translation.hpp"

namespace quillmere::shell {

namespace {

// 32768 as "32,768": the notes show the figure as people read it.
std::string grouped(std::size_t number) {
  std::string digits = std::to_string(number);
  // TRANSLATORS: between groups of three digits, as in 32,768.
  const std::string separator = C_("digit groups", ",");
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), separator);
  }
  return digits;
}

}  // namespace

std::string asker_name(const Asker& asker) {
  if (asker.embedded) {
    // TRANSLATORS: %s is the embedded page's host, such as ads.example.com.
    return asker.host ? text::filled(_("An embedded page on %s"), {*asker.host})
                      : _("An embedded page");
  }
  return asker.host.value_or(_("This page"));
}

ScriptDialogWords script_dialog_words(ScriptDialogKind kind, const Asker& asker,
                                      const std::string& message) {
  // TRANSLATORS: %s is who asks, such as notes.example.com.
  const std::string says = text::filled(_("%s says"), {asker_name(asker)});
  switch (kind) {
    case ScriptDialogKind::Alert:
      return {says, message, {}, _("_OK")};
    case ScriptDialogKind::Confirm:
    case ScriptDialogKind::Prompt:
      return {says, message, _("_Cancel"), _("_OK")};
    case ScriptDialogKind::LeavePage:
      // Browsers show no text of the page's own here.
      return {_("Leave this page?"),
              // TRANSLATORS: %s is who asks, such as notes.example.com.
              text::filled(_("Changes you made on %s may not be saved."), {asker_name(asker)}),
              _("_Stay"), _("_Leave")};
  }
  return {says, message, {}, _("_OK")};
}

PromptField prompt_field(std::size_t default_characters) {
  if (default_characters <= MAX_PROMPT_FIELD_CHARACTERS) return {true, {}};
  // TRANSLATORS: %s is a number of characters; OK is the dialog's button.
  return {false, text::filled(_("The page’s text, %s characters, is too long to edit here; OK "
                                "gives it back unchanged."),
                              {grouped(default_characters)})};
}

std::string prompt_field_full_note() {
  // TRANSLATORS: %s is a number of characters, such as 32,768.
  return text::filled(_("Only %s characters fit here."), {grouped(MAX_PROMPT_FIELD_CHARACTERS)});
}

}  // namespace quillmere::shell
