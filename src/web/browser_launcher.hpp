// Hands an address to the desktop (platform::open_external) without waiting
// for it, and bounds how many hand-overs may run at once: a web address
// opens in the user's default browser, a mail or other address in the
// application for its scheme.
#pragma once

#include <expected>
#include <functional>
#include <string>

namespace quillmere::web {

struct LaunchError {
  // "return code N", "interrupted by signal", the system's error text, or
  // that too many openers are still running.
  std::string description;
  // The last: MAX_RUNNING_OPENERS still run, the desktop may yet answer.
  bool openers_busy = false;
};

// Hand-overs that may run at once. One that hands the address to a running
// browser ends within a second; one that runs the browser itself in the
// foreground (xdg-open where it knows no desktop) lasts as long as the
// browser. Beyond this many, a page could fill the process table.
constexpr int MAX_RUNNING_OPENERS = 8;

using LaunchDone = std::move_only_function<void(std::expected<void, LaunchError> outcome)>;

// Hands `address` to the desktop and returns at once. `done` runs on the
// main loop once the desktop has answered (its opener has exited and been
// reaped). When the hand-over cannot start, or MAX_RUNNING_OPENERS still
// run, the error comes back at once and `done` never runs.
[[nodiscard]] std::expected<void, LaunchError> open_in_browser(const std::string& address,
                                                               LaunchDone done);

}  // namespace quillmere::web
