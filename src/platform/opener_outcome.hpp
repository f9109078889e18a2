// For a backend whose desktop answers a hand-over through an opener program
// it runs (xdg-open, open(1)): what the program's end says.
#pragma once

#include <expected>

#include "platform/open_external.hpp"
#include "process/child_process.hpp"

namespace quillmere::platform {

// An opener that ended with `wait_status`: exit 0 handed the address over,
// another exit status is the desktop's refusal, a signal ended the
// hand-over before it answered.
inline std::expected<void, OpenFailure> opener_outcome(int wait_status) {
  const auto code = process::exit_code(wait_status);
  if (!code) return std::unexpected(Interrupted{});
  if (*code != 0) return std::unexpected(Declined{*code});
  return {};
}

}  // namespace quillmere::platform
