// The freedesktop.org utility every Linux desktop provides hands the address
// to the desktop's choice of application, and exits 0 once it has.
#include "platform/open_external.hpp"

#include <utility>

#include "platform/gtk/app/child_watch.hpp"
#include "platform/opener_outcome.hpp"
#include "process/child_process.hpp"

namespace quillmere::platform {

std::expected<void, NotStarted> open_external(const std::string& address, OpenDone done) {
  const auto child = process::start_child("xdg-open", address);
  if (!child) return std::unexpected(NotStarted{child.error()});
  gtk::watch_child(*child, [done = std::move(done)](int wait_status) mutable {
    done(opener_outcome(wait_status));
  });
  return {};
}

}  // namespace quillmere::platform
