// Where the web layer's diagnostic lines go: standard error, one line each,
// written at once. The one place of the portable code that knows it.
#pragma once

#include <string_view>

namespace quillmere::web {

// Writes `line` and a line feed.
void write_diagnostic(std::string_view line);

}  // namespace quillmere::web
