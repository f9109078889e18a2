#include "package/desktop_entry.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace quillmere::package {
namespace {

// "Possible value types": the escapes of string and localestring values.
std::string escaped(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  // A leading space would be trimmed by readers.
  if (!out.empty() && out.front() == ' ') out.replace(0, 1, "\\s");
  return out;
}

// Words that say nothing a launcher's search would look for.
constexpr std::array<std::string_view, 24> FUNCTION_WORDS{
    "a",   "an", "and", "as", "at",  "by",  "for",   "from", "in",   "into", "is",   "it",
    "its", "of", "on",  "or", "our", "the", "their", "to",   "with", "you",  "your", "yours"};

bool is_word_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte >= 0x80;
}

// The words of `text`, ASCII letters lower-cased; a hyphen joins the parts of
// a word ("sign-in").
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> found;
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    const bool joins =
        c == '-' && !word.empty() && i + 1 < text.size() && is_word_byte(text[i + 1]);
    if (is_word_byte(c) || joins) {
      word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    } else if (!word.empty()) {
      found.push_back(std::move(word));
      word.clear();
    }
  }
  return found;
}

// The summary's words a user might search the launcher for: neither the
// product's own name, which the launcher searches already, nor function words.
std::string keywords(const ProductFacts& facts) {
  const std::vector<std::string> name = words(facts.name);
  std::vector<std::string> chosen;
  for (std::string& word : words(facts.summary)) {
    const auto listed = [&word](const auto& list) {
      return std::ranges::find(list, word) != list.end();
    };
    if (listed(FUNCTION_WORDS) || listed(name) || listed(chosen)) continue;
    chosen.push_back(std::move(word));
  }
  std::string list;
  for (const std::string& word : chosen) list += word + ";";
  return list;
}

}  // namespace

std::string desktop_entry(const ProductFacts& facts) {
  std::string categories;
  for (const std::string& category : facts.categories) categories += category + ";";
  std::string entry = "[Desktop Entry]\n";
  const auto key = [&entry](std::string_view name, std::string_view value) {
    entry.append(name).append("=").append(value).append("\n");
  };
  key("Type", "Application");
  key("Name", escaped(facts.name));
  key("Comment", escaped(facts.summary));
  if (const std::string found = keywords(facts); !found.empty()) key("Keywords", found);
  // The program alone: it takes no arguments, and the desktop looks it up
  // on PATH wherever the prefix put it.
  key("Exec", facts.program);
  key("Icon", facts.identifier);
  key("Terminal", "false");
  key("Categories", categories);
  key("StartupNotify", "true");
  key("StartupWMClass", facts.identifier);
  return entry;
}

}  // namespace quillmere::package
