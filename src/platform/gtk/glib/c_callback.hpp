// The boundary between GLib's C frames and the C++ the callbacks run.
#pragma once

#include <exception>
#include <utility>

namespace quillmere::platform::gtk {

// Writes "fatal: exception in <callback>: <what>" to standard error and aborts.
[[noreturn]] void stop_at_c_boundary(const char* callback, const char* what) noexcept;

// Runs a callback's body for C, which an exception must not unwind through.
// The program reports its failures as values, so an exception here is a
// bug: the process stops with a report rather than undefined behaviour.
template <class Body>
decltype(auto) guard_c_callback(const char* callback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& error) {
    stop_at_c_boundary(callback, error.what());
  } catch (...) {
    stop_at_c_boundary(callback, "not a std::exception");
  }
}

}  // namespace quillmere::platform::gtk
