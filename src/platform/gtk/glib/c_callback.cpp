/*
 * Ends the process for an exception caught at a C callback, logging its report before the abort.
 */
#include "platform/gtk/glib/c_callback.hpp"

#include <cstdlib>
#include <string>

#include "log/log.hpp"

namespace quillmere::platform::gtk {

void stop_at_c_boundary(const char* callback, const char* what) noexcept {
  log::fatal(std::string("exception in ") + callback + ": " + what);
  std::abort();
}

}  // namespace quillmere::platform::gtk
