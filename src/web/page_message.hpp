// The native side of the page bridge: the strings pages post through
// window.ipc.postMessage. Messages are one-way; the page is never answered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/window_controls.hpp"

namespace quillmere::web {

// Acts on "fullscreen", "drag_window" and "open_browser…"; every other string
// is dropped without a word. Matching is on exact bytes.
void handle_page_message(shell::WindowControls& window, std::string message);

// For a message starting with "open_browser": the message with every
// "open_browser:" cut out, serialized, if it is an absolute http or https URL.
std::optional<std::string> browser_address(std::string_view message);

}  // namespace quillmere::web
