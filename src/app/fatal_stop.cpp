/*
 * Flushes the report, then leaves through std::exit, so the caller's local objects are not
 * destroyed.
 */
#include "app/fatal_stop.hpp"

#include <cstdlib>
#include <iostream>

namespace quillmere::app {

void stop_fatally(std::string_view report) {
  std::cerr << "fatal: " << report << std::endl;
  std::exit(FATAL_EXIT_STATUS);
}

}  // namespace quillmere::app
