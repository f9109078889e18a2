/*
 * Writes a prefixed diagnostic line to stderr, building it whole first so that one fwrite carries
 * it.
 */
#include "log/log.hpp"

#include <cstdio>
#include <string>

namespace quillmere::log {

namespace {

std::string_view word(Level level) {
  switch (level) {
    case Level::Error:
      return "Error: ";
    case Level::Fatal:
      return "fatal: ";
    case Level::Note:
      break;
  }
  return "";
}

}  // namespace

void write(Level level, std::string_view line) noexcept {
  // Building the string may throw, and an exception leaving a noexcept function would end the
  // program.
  try {
    std::string whole(word(level));
    whole.append(line).push_back('\n');
    std::fwrite(whole.data(), 1, whole.size(), stderr);
  } catch (...) {
    // No memory for the copy: the same bytes, in pieces.
    const std::string_view first = word(level);
    std::fwrite(first.data(), 1, first.size(), stderr);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  // Sends out anything stderr still buffers.
  std::fflush(stderr);
}

}  // namespace quillmere::log
