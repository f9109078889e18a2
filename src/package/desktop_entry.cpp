#include "package/desktop_entry.hpp"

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
