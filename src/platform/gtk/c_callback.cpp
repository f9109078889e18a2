/*
 * Reports an exception that reached a C callback on standard error, then ends the process without
 * unwinding any further.
 */
#include "platform/gtk/c_callback.hpp"

#include <cstdio>
#include <cstdlib>

namespace quillmere::platform::gtk {

void stop_at_c_boundary(const char* callback, const char* what) noexcept {
  std::fprintf(stderr, "fatal: exception in %s: %s\n", callback, what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace quillmere::platform::gtk
