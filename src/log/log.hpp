// The program's diagnostic lines: standard error, one line each, written at
// once in a single write, so that lines from several threads never mix.
// Every part of the program, a backend among them, writes through here.
#pragma once

#include <string_view>

namespace quillmere::log {

// How bad it is, and the word the line starts with for it.
enum class Level {
  // What happened, for whoever reads standard error: no word of its own.
  Note,
  // Why the program did not start: "Error: ".
  Error,
  // Why the program stops at once: "fatal: ".
  Fatal,
};

// Writes the level's word, `line` and a line feed.
void write(Level level, std::string_view line) noexcept;

inline void note(std::string_view line) noexcept { write(Level::Note, line); }
inline void error(std::string_view line) noexcept { write(Level::Error, line); }
inline void fatal(std::string_view line) noexcept { write(Level::Fatal, line); }

}  // namespace quillmere::log
