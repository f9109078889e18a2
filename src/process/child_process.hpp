// Programs this one starts and does not wait for.
#pragma once

#include <sys/types.h>

#include <expected>
#include <optional>
#include <string>

namespace quillmere::process {

// Starts `program`, looked up on PATH, with `argument` as its only argument:
// no shell, standard streams on /dev/null, the environment the user gave
// this program (environment_for_children). The child's id, or the system's
// error number. The caller reaps the child.
std::expected<pid_t, int> start_child(const char* program, const std::string& argument);

// The exit code in a wait status; none when a signal ended the child.
std::optional<int> exit_code(int wait_status);

}  // namespace quillmere::process
