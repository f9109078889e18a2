/*
 * Decides from the arguments whether the program prints an answer and exits. The first option met
 * settles it, so "--version --help" gives the version, and nullopt means no option was found.
 * Nothing is written here: text, stream and status go back to the caller.
 */
#include "command_line/command_line.hpp"

#include <algorithm>

namespace quillmere::command_line {
namespace {

std::string help(const Product& product) {
  std::string text = "Usage: " + std::string(product.program) + " [OPTION]\nOpens " +
                     std::string(product.name) + " in a window of its own.\n\n";
  std::size_t width = 0;
  for (const Option& option : OPTIONS) width = std::max(width, option.name.size());
  // The width is the longest name's, so the subtraction cannot wrap: beside a name of 9, one of 6
  // gets 9 - 6 + 2 = 5 spaces.
  for (const Option& option : OPTIONS) {
    text += "  " + std::string(option.name) + std::string(width - option.name.size() + 2, ' ') +
            std::string(option.description) + "\n";
  }
  return text;
}

// A lone "-" is no option, and the size test keeps an empty argument from being indexed.
bool is_option(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

std::optional<Answer> answer(std::span<const std::string_view> arguments, const Product& product) {
  for (std::string_view argument : arguments) {
    if (argument == "--") break;
    if (!is_option(argument)) continue;
    if (argument == "--help") return Answer{Stream::StandardOutput, help(product), 0};
    if (argument == "--version") {
      return Answer{Stream::StandardOutput,
                    std::string(product.name) + " " + std::string(product.version) + "\n", 0};
    }
    const std::string program(product.program);
    return Answer{Stream::StandardError,
                  program + ": unrecognized option '" + std::string(argument) + "'\nTry '" +
                      program + " --help' for more information.\n",
                  USAGE_ERROR};
  }
  return std::nullopt;
}

}  // namespace quillmere::command_line
