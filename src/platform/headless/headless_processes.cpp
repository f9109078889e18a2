// The headless backend's child processes: real ones, reaped when the test runs
// the main queue (headless::run_main_queue), which then waits for each to end.
#include <sys/wait.h>

#include <cerrno>
#include <utility>

#include "platform/browser_opener.hpp"
#include "platform/child_watch.hpp"
#include "platform/main_queue.hpp"

namespace quillmere::platform {

// The tests put stand-ins of this name first on PATH.
const char* browser_opener() { return "xdg-open"; }

void watch_child(pid_t child, std::move_only_function<void(ChildEnd)> ended) {
  queue_on_main_loop([child, ended = std::move(ended)]() mutable {
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    ChildEnd end;
    if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
    ended(end);
  });
}

}  // namespace quillmere::platform
