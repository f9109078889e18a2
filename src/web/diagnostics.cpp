/*
 * Writes one line to standard error; std::endl also flushes it.
 */
#include "web/diagnostics.hpp"

#include <iostream>

namespace quillmere::web {

void write_diagnostic(std::string_view line) { std::cerr << line << std::endl; }

}  // namespace quillmere::web
