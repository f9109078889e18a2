/*
 * Starts a program with its three standard streams on /dev/null and reads exit codes out of wait
 * statuses. The stream set-up is recorded first as file actions, which the child carries out
 * before the program runs; the environment is then copied into pointers for posix_spawnp. A
 * failure at either step comes back as an error number.
 */
#include "process/child_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "process/own_environment.hpp"

namespace quillmere::process {
namespace {

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  int open_null_on_standard_streams() {
    const int flags[] = {O_RDONLY, O_WRONLY, O_WRONLY};
    for (int fd = 0; fd < 3; ++fd) {
      // Nothing is opened here: the action is only recorded, and this process's own streams stay
      // as they are.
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

}  // namespace

std::expected<pid_t, int> start_child(const char* program, const std::string& argument) {
  FileActions actions;
  if (int error = actions.open_null_on_standard_streams()) return std::unexpected(error);
  // posix_spawnp takes argv and envp as char* const[]; none of them is written to.
  char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()), nullptr};
  std::vector<std::string> environment = environment_for_children();
  // These pointers lead into the strings of `environment`, which must stay alive and unchanged
  // until posix_spawnp returns.
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp returns its error number directly; errno is not what to read here.
  if (int error = posix_spawnp(&child, program, actions.get(), nullptr, argv, envp.data())) {
    return std::unexpected(error);
  }
  return child;
}

std::optional<int> exit_code(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  return std::nullopt;
}

}  // namespace quillmere::process
