/*
 * Logs a report, then exits without destroying the callers' local objects.
 */
#include "app/fatal_stop.hpp"

#include <cstdlib>

#include "log/log.hpp"

namespace quillmere::app {

void stop_fatally(std::string_view report) {
  log::fatal(report);
  std::exit(FATAL_EXIT_STATUS);
}

}  // namespace quillmere::app
