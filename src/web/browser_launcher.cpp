/*
 * Starts a hand-over of an address to the desktop and turns each way it can fail into a
 * LaunchError. A count shared by all calls rises when a hand-over starts and falls when its
 * outcome arrives. At the limit of 8, a ninth call gets "8 openers are still running" with
 * openers_busy set.
 */
#include "web/browser_launcher.hpp"

#include <cstring>
#include <utility>
#include <variant>

#include "platform/open_external.hpp"

namespace quillmere::web {

namespace {

// Hand-overs started and not yet answered.
int running_openers = 0;

LaunchError system_error(int error_number) { return {std::strerror(error_number)}; }

LaunchError description(const platform::OpenFailure& failure) {
  if (const auto* not_started = std::get_if<platform::NotStarted>(&failure)) {
    return system_error(not_started->error_number);
  }
  if (const auto* declined = std::get_if<platform::Declined>(&failure)) {
    return {"return code " + std::to_string(declined->status)};
  }
  return {"interrupted by signal"};
}

}  // namespace

std::expected<void, LaunchError> open_in_browser(const std::string& address, LaunchDone done) {
  if (running_openers >= MAX_RUNNING_OPENERS) {
    return std::unexpected(
        LaunchError{std::to_string(running_openers) + " openers are still running", true});
  }
  auto started = platform::open_external(
      address,
      [done = std::move(done)](std::expected<void, platform::OpenFailure> outcome) mutable {
        // The slot is given back before done runs, so a done that opens another address is not
        // refused on account of this one.
        --running_openers;
        if (!outcome) return done(std::unexpected(description(outcome.error())));
        done({});
      });
  if (!started) return std::unexpected(system_error(started.error().error_number));
  // Counted only after a successful start, so a failed one has nothing to undo.
  ++running_openers;
  return {};
}

}  // namespace quillmere::web
