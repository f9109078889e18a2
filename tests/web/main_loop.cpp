/*
 * Looks for leftover child processes through Linux's /proc and runs the main queue so that the
 * launcher's children are reaped.
 */
#include "main_loop.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "headless_platform.hpp"

namespace quillmere::web::testing {

bool has_children() {
  // Each thread lists the children it started.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string children;
    // Reading the first process id is enough to know.
    std::ifstream(task.path() / "children") >> children;
    if (!children.empty()) return true;
  }
  return false;
}

bool reap_all_children() {
  platform::headless::run_main_queue();
  return !has_children();
}

}  // namespace quillmere::web::testing
