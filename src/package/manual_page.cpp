#include "package/manual_page.hpp"

#include "command_line/command_line.hpp"
#include "text/paragraphs.hpp"

namespace quillmere::package {
namespace {

// Text on its own line: backslashes escaped, and a line that would start
// with a control character made plain text.
std::string roff_text(std::string_view text) {
  std::string out;
  bool line_start = true;
  for (char c : text) {
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    line_start = c == '\n';
    out += c == '\\' ? std::string("\\e") : std::string(1, c);
  }
  return out;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : roff_text(text)) out += c == '"' ? std::string("\\(dq") : std::string(1, c);
  return out + "\"";
}

// An option's name: roff's "-" is a hyphen, which copied from the page
// would not be the minus sign the program reads.
std::string option_name(std::string_view name) {
  std::string out;
  for (char c : roff_text(name)) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

}  // namespace

std::string manual_page(const ProductFacts& facts, std::string_view date) {
  std::string upper;
  for (char c : facts.program) upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  std::string page = ".TH " + roff_text(upper) + " 1 " + roff_text(date) + " " +
                     quoted(facts.name + " " + facts.version) + "\n";
  page += ".SH NAME\n" + roff_text(facts.program) + " \\- " + roff_text(facts.summary) + "\n";
  page += ".SH SYNOPSIS\n.B " + roff_text(facts.program) + "\n.RI [ OPTION ]\n";
  page += ".SH DESCRIPTION\n";
  for (std::string_view paragraph : text::split_paragraphs(facts.description)) {
    page += roff_text(paragraph) + "\n.PP\n";
  }
  page += roff_text(facts.name) + " opens " + roff_text(facts.start_address) +
          " in a window of its own. Everything it needs is compiled in; arguments other than the "
          "options below are ignored.\n";
  page += ".SH OPTIONS\n";
  for (const auto& option : command_line::OPTIONS) {
    page += ".TP\n.B " + option_name(option.name) + "\n" + roff_text(option.description) + "\n";
  }
  page += ".SH FILES\n.TP\n.I $XDG_DATA_HOME/" + roff_text(facts.identifier) +
          "\nCookies, local storage and IndexedDB of the pages it shows. A database found "
          "damaged at start-up is moved aside beside it as\n.IR NAME .damaged- TIME\nand "
          "started afresh.\n";
  return page;
}

}  // namespace quillmere::package
