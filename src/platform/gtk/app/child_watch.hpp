// Child processes reaped by the main loop, without waiting for them.
#pragma once

#include <sys/types.h>

#include <functional>

namespace quillmere::platform::gtk {

// Reaps `child`, a process this one started, once it ends; `ended` then runs
// on the main loop with its wait status.
void watch_child(pid_t child, std::move_only_function<void(int wait_status)> ended);

}  // namespace quillmere::platform::gtk
