// The headless backend's hand-over to the desktop: the real opener, as on a
// Linux desktop (the tests put stand-ins for it first on PATH), reaped when
// the test runs the main queue (headless::run_main_queue), which then waits
// for it to end.
#include <sys/wait.h>

#include <cerrno>
#include <utility>

#include "platform/main_queue.hpp"
#include "platform/open_external.hpp"
#include "platform/opener_outcome.hpp"
#include "process/child_process.hpp"

namespace quillmere::platform {

std::expected<void, NotStarted> open_external(const std::string& address, OpenDone done) {
  const auto child = process::start_child("xdg-open", address);
  if (!child) return std::unexpected(NotStarted{child.error()});
  queue_on_main_loop([child = *child, done = std::move(done)]() mutable {
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    done(opener_outcome(status));
  });
  return {};
}

}  // namespace quillmere::platform
