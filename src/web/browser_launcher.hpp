// Hands an address to the desktop through the system's opener utility,
// without waiting for it: a web address opens in the user's default
// browser, a mail or other address in the application for its scheme.
#pragma once

#include <expected>
#include <functional>
#include <string>

namespace quillmere::web {

struct LaunchError {
  // "return code N", "interrupted by signal", the system's error text, or
  // that too many openers are still running.
  std::string description;
};

// Openers that may run at once. One that hands the address to a running
// browser ends within a second; one that runs the browser itself in the
// foreground (xdg-open where it knows no desktop) lasts as long as the
// browser. Beyond this many, a page could fill the process table.
constexpr int MAX_RUNNING_OPENERS = 8;

using LaunchDone = std::move_only_function<void(std::expected<void, LaunchError> outcome)>;

// Starts the system's browser opener with `address` as its only argument
// (no shell, standard streams on /dev/null, the environment the user gave
// this program) and returns at once. `done` runs on the main loop once the
// opener has exited and been reaped. When the opener cannot start, or
// MAX_RUNNING_OPENERS still run, the error comes back at once and `done`
// never runs.
[[nodiscard]] std::expected<void, LaunchError> open_in_browser(const std::string& address,
                                                               LaunchDone done);

}  // namespace quillmere::web
