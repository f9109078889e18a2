// The native side of the page bridge: the strings pages post through
// window.ipc.postMessage. Messages are one-way; the page is never answered.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/window_controls.hpp"

namespace quillmere::web {

// The longest address, in bytes, that "open_browser" hands on: the length
// RFC 9110 (section 4.1) asks every sender and recipient to support, far
// below the length of one argument of a program (128 KiB on Linux).
constexpr std::size_t MAX_BROWSER_ADDRESS_LENGTH = 8000;

// Acts on "fullscreen", "drag_window" and "open_browser…"; every other string
// is dropped without a word. Matching is on exact bytes. Full screen is
// switched, and an address opened, only after the user's click or key press
// on the view; the address without waiting for the opener. An address too
// long, an open without that activation and a failed opener each write one
// line on standard error.
void handle_page_message(shell::WindowControls& window, std::string message);

// For a message starting with "open_browser": the message with every
// "open_browser:" cut out, serialized, if it is an absolute http or https URL
// of at most MAX_BROWSER_ADDRESS_LENGTH bytes.
std::optional<std::string> browser_address(std::string_view message);

// `address` serialized, if it is an absolute http or https URL of at most
// MAX_BROWSER_ADDRESS_LENGTH bytes: one the browser may be given.
std::optional<std::string> web_address(std::string_view address);

}  // namespace quillmere::web
