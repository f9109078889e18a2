// The fatal stops of start-up: steps that cannot fail in a correct build.
#pragma once

#include <string_view>

namespace quillmere::app {

inline constexpr int FATAL_EXIT_STATUS = 101;

// Writes the report to standard error and ends the process with status 101.
[[noreturn]] void stop_fatally(std::string_view report);

}  // namespace quillmere::app
