#include "web/browser_launcher.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/browser_opener.hpp"

extern char** environ;

namespace quillmere::web {

namespace {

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

std::expected<int, LaunchError> wait_for(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) == -1) {
    if (errno != EINTR) return std::unexpected(system_error(errno));
  }
  return status;
}

}  // namespace

std::expected<void, LaunchError> open_in_browser(const std::string& address) {
  FileActions actions;
  if (int error = actions.open_null_on_standard_streams()) {
    return std::unexpected(system_error(error));
  }
  const char* opener = platform::browser_opener();
  // posix_spawnp takes argv as char* const[]; neither string is written to.
  char* const argv[] = {const_cast<char*>(opener), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  if (int error = posix_spawnp(&child, opener, actions.get(), nullptr, argv, environ)) {
    return std::unexpected(system_error(error));
  }
  auto status = wait_for(child);
  if (!status) return std::unexpected(status.error());
  if (WIFSIGNALED(*status)) return std::unexpected(LaunchError{"interrupted by signal"});
  if (int code = WEXITSTATUS(*status); code != 0) {
    return std::unexpected(LaunchError{"return code " + std::to_string(code)});
  }
  return {};
}

}  // namespace quillmere::web
