#include "shell/page_dialog_words.hpp"

#include <cstddef>

#include "text/translation.hpp"
#include "text/valid_utf8.hpp"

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

std::string shown_page_text(std::string_view page_text) {
  std::string shown = text::valid_utf8(page_text);
  std::size_t characters = 0;
  std::size_t lines = 1;
  for (std::size_t at = 0; at < shown.size(); ++at) {
    // A character starts at every byte but a continuation byte.
    if ((static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80) continue;
    if (characters == MAX_SHOWN_PAGE_CHARACTERS ||
        (shown[at] == '\n' && ++lines > MAX_SHOWN_PAGE_LINES)) {
      shown.resize(at);
      return shown + "…";
    }
    ++characters;
  }
  return shown;
}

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
  const std::string shown = shown_page_text(message);
  switch (kind) {
    case ScriptDialogKind::Alert:
      return {says, shown, {}, _("_OK")};
    case ScriptDialogKind::Confirm:
    case ScriptDialogKind::Prompt:
      return {says, shown, _("_Cancel"), _("_OK")};
    case ScriptDialogKind::LeavePage:
      // Browsers show no text of the page's own here.
      return {_("Leave this page?"),
              // TRANSLATORS: %s is who asks, such as notes.example.com.
              text::filled(_("Changes you made on %s may not be saved."), {asker_name(asker)}),
              _("_Stay"), _("_Leave")};
  }
  return {says, shown, {}, _("_OK")};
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
