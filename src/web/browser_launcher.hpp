// Opens an address in the user's default browser through the system's
// opener utility.
#pragma once

#include <expected>
#include <string>

namespace quillmere::web {

struct LaunchError {
  // "return code N", "interrupted by signal" or the system's error text.
  std::string description;
};

// Runs the system's browser opener with `address` as its only argument (no
// shell, standard streams on /dev/null) and waits for it to exit. Blocks the
// calling thread.
std::expected<void, LaunchError> open_in_browser(const std::string& address);

}  // namespace quillmere::web
