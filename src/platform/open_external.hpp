// Addresses handed to the desktop: a web address opens in the user's
// default browser, a mail or other address in the application the desktop
// opens its scheme with.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <variant>

namespace quillmere::platform {

// The system could not start handing the address over; its error number.
struct NotStarted {
  int error_number = 0;
};

// The desktop ran its opener and it refused: the opener's exit status, or
// the system's error code where the desktop answers without a process.
struct Declined {
  int status = 0;
};

// The hand-over was ended before the desktop answered (a signal ended it).
struct Interrupted {};

using OpenFailure = std::variant<NotStarted, Declined, Interrupted>;

using OpenDone = std::move_only_function<void(std::expected<void, OpenFailure> outcome)>;

// Starts handing `address`, an absolute URL, to the desktop, and returns at
// once without waiting for the desktop: the user's environment is passed on
// (not the variables this program set for itself), nothing of the desktop's
// output reaches this program's streams, and no shell sees the address.
// `done` runs once, on the main loop, when the desktop has answered. When
// the hand-over cannot start, NotStarted comes back at once and `done`
// never runs.
[[nodiscard]] std::expected<void, NotStarted> open_external(const std::string& address,
                                                            OpenDone done);

}  // namespace quillmere::platform
