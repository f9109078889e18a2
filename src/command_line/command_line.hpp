// The program's command line: the options it answers by itself, before any
// window or desktop connection exists. Everything else it needs is compiled
// in, so arguments that are not options change nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmere::command_line {

struct Option {
  std::string_view name;
  std::string_view description;
};

inline constexpr Option OPTIONS[] = {
    {"--help", "Show the options and exit."},
    {"--version", "Show the name and version and exit."},
};

// Exit status of a command line the program does not understand, as GNU
// programs and getopt users answer a usage error.
inline constexpr int USAGE_ERROR = 2;

struct Product {
  std::string_view name;
  std::string_view version;
  std::string_view program;
};

enum class Stream { StandardOutput, StandardError };

// What the program writes and exits with instead of starting.
struct Answer {
  Stream stream;
  std::string text;
  int exit_status;
};

// The answer to `arguments` (without the program's own name), or nothing
// when the program starts as it does without options. The first option
// decides; "--" ends the options.
std::optional<Answer> answer(std::span<const std::string_view> arguments, const Product& product);

}  // namespace quillmere::command_line
