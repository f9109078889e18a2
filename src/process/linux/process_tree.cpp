/*
 * Searches a process tree through /proc, from the root's children downwards. Pids wait on a stack;
 * each one popped is either a match, which is kept, or has its own children pushed. Processes may
 * end during the walk, and those then simply contribute nothing.
 */
#include "process/process_tree.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quillmere::process {
namespace {

std::string proc_path(pid_t pid) { return "/proc/" + std::to_string(pid); }

std::string first_argument(pid_t pid) {
  std::ifstream cmdline(proc_path(pid) + "/cmdline", std::ios::binary);
  std::string argument;
  // The arguments in cmdline are separated by NUL bytes, so this stops after the first; an
  // unreadable file leaves the string empty.
  std::getline(cmdline, argument, '\0');
  return argument;
}

// The children of every thread of `pid`; none once it has ended.
std::vector<pid_t> children(pid_t pid) {
  std::vector<pid_t> found;
  std::error_code error;
  // With the error code, a process that is already gone gives an empty range instead of an
  // exception.
  for (const auto& task : std::filesystem::directory_iterator(proc_path(pid) + "/task", error)) {
    std::ifstream list(task.path() / "children");
    for (std::string word; list >> word;) {
      pid_t child = 0;
      const auto [end, parsed] = std::from_chars(word.data(), word.data() + word.size(), child);
      if (parsed == std::errc{} && end == word.data() + word.size()) found.push_back(child);
    }
  }
  return found;
}

}  // namespace

std::vector<pid_t> descendants_running(pid_t root, std::string_view program) {
  std::vector<pid_t> found;
  std::vector<pid_t> to_search = children(root);
  while (!to_search.empty()) {
    const pid_t pid = to_search.back();
    to_search.pop_back();
    // Only the last path component counts: "/usr/bin/foo" matches "foo".
    if (std::filesystem::path(first_argument(pid)).filename() == program) {
      found.push_back(pid);
      continue;
    }
    const std::vector<pid_t> grandchildren = children(pid);
    to_search.insert(to_search.end(), grandchildren.begin(), grandchildren.end());
  }
  return found;
}

}  // namespace quillmere::process
