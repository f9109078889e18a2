/*
 * Runs the desktop's opener as a child process and turns the way it ends into success or an error
 * text. A launch passes the limit on running openers, then the stream set-up, then the spawn, and
 * a failure at any of these returns at once with the count unchanged. Once the child runs, the
 * watcher's callback lowers the count and passes the outcome to the caller. The count is a plain
 * int without a lock, so launches and callbacks have to share one thread.
 */
#include "web/browser_launcher.hpp"

#include <fcntl.h>
#include <spawn.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/browser_opener.hpp"
#include "platform/child_watch.hpp"
#include "process/own_environment.hpp"

namespace quillmere::web {

namespace {

// Openers started and not yet reaped; all of them are this process's children.
int running_openers = 0;

LaunchError system_error(int error_number) { return {std::strerror(error_number)}; }

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  int open_null_on_standard_streams() {
    const int flags[] = {O_RDONLY, O_WRONLY, O_WRONLY};
    for (int fd = 0; fd < 3; ++fd) {
      // The posix_spawn family returns its error number instead of setting errno, so the result
      // itself is passed up.
      if (int error = posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", flags[fd], 0)) {
        return error;
      }
    }
    return 0;
  }

  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

std::expected<void, LaunchError> outcome_of(platform::ChildEnd end) {
  if (!end.exit_code) return std::unexpected(LaunchError{"interrupted by signal"});
  if (*end.exit_code != 0) {
    return std::unexpected(LaunchError{"return code " + std::to_string(*end.exit_code)});
  }
  return {};
}

}  // namespace

std::expected<void, LaunchError> open_in_browser(const std::string& address, LaunchDone done) {
  if (running_openers >= MAX_RUNNING_OPENERS) {
    return std::unexpected(
        LaunchError{std::to_string(running_openers) + " openers are still running"});
  }
  FileActions actions;
  if (int error = actions.open_null_on_standard_streams()) {
    return std::unexpected(system_error(error));
  }
  const char* opener = platform::browser_opener();
  // posix_spawnp takes argv and envp as char* const[]; none of them is written to.
  char* const argv[] = {const_cast<char*>(opener), const_cast<char*>(address.c_str()), nullptr};
  // Has to live until the spawn returns, because envp only points into these strings.
  std::vector<std::string> environment = process::environment_for_children();
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  if (int error = posix_spawnp(&child, opener, actions.get(), nullptr, argv, envp.data())) {
    return std::unexpected(system_error(error));
  }
  // Counted only after a successful spawn, so each increment is matched by the callback's
  // decrement.
  ++running_openers;
  platform::watch_child(child, [done = std::move(done)](platform::ChildEnd end) mutable {
    // Lowered before `done` runs, so a launch made from inside `done` finds the slot free.
    --running_openers;
    done(outcome_of(end));
  });
  return {};
}

}  // namespace quillmere::web
