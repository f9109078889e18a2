// Child processes reaped without waiting for them.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>

namespace quillmere::platform {

// How a child ended: its exit code, or none when a signal ended it.
struct ChildEnd {
  std::optional<int> exit_code;
};

// Reaps `child`, a process this one started, once it ends; `ended` then runs
// on the main loop. The caller never blocks.
void watch_child(pid_t child, std::move_only_function<void(ChildEnd)> ended);

}  // namespace quillmere::platform
