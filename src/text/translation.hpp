// The program's own texts in the user's language, through gettext. Mark a
// text with _() where it is shown, with N_() where it is only named and
// looked up later, with C_() where it needs a context; counts go through
// ngettext.
#pragma once

#include <libintl.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#define _(english) ::gettext(english)
#define N_(english) english
// A text too short to translate alone, told apart by a context (msgctxt).
#define C_(context, english) ::quillmere::text::in_context(context "\004" english, sizeof(context))

namespace quillmere::text {

// gettext's lookup of "CONTEXT\004TEXT"; TEXT when nothing translates it.
inline const char* in_context(const char* key, std::size_t context_size) {
  const char* found = ::gettext(key);
  return found == key ? key + context_size : found;
}

// Takes the user's locale and looks the texts of `domain` up in
// `locale_folder` (LANG/LC_MESSAGES/DOMAIN.mo), as UTF-8 whatever the
// locale's own encoding.
void start_translations(const std::string& domain, const std::filesystem::path& locale_folder);

// `pattern` with its printf-style directives replaced by `values` in order:
// %s and %d alike, or %N$s and %N$d where a language puts them in another
// order; %% is one %.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values);

// Who reads a text: a log line stays English, a person reads it translated.
enum class Reader : bool { Log, Person };

// `english`, marked with N_(), as `reader` reads it.
inline const char* worded(const char* english, Reader reader) {
  return reader == Reader::Person ? gettext(english) : english;
}

// A text that standard error says in English and the window in the user's
// language: a pattern marked with N_() and the values that fill it.
class Message {
 public:
  explicit Message(const char* pattern, std::vector<std::string> values = {})
      : pattern_(pattern), values_(std::move(values)) {}
  std::string english() const;
  std::string translated() const;

 private:
  const char* pattern_;
  std::vector<std::string> values_;
};

// ngettext's form of `one` or `many` for `count`, with %d the count.
std::string counted(const char* one, const char* many, unsigned long count);

// The language the texts are shown in, as a page declares it: its tag
// ("de", "pt-BR"; "en" for the untranslated texts) and its writing direction.
struct TextLanguage {
  std::string tag;
  bool right_to_left = false;
};
TextLanguage text_language();

}  // namespace quillmere::text
