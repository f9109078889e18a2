// The processes this program started, and those they started in turn.
#pragma once

#include <sys/types.h>

#include <string_view>
#include <vector>

namespace quillmere::process {

// The descendants of `root` that run `program`: the file name of their first
// argument. Only `root`'s own tree is looked at; a process that runs
// `program` is not searched further. Empty when the system does not tell.
// (Linux: linux/process_tree.cpp.)
std::vector<pid_t> descendants_running(pid_t root, std::string_view program);

}  // namespace quillmere::process
