// The main window's size as the user left it, for the portable window to
// keep between runs. Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "platform/native_window.hpp"
#include "shell/window_attributes.hpp"

namespace quillmere::platform {

struct WindowSizeState {
  // Logical points, without the title bar and frame: the size the window
  // has, or comes back to, when neither maximised nor in full screen.
  shell::ContentSize content_size;
  bool maximised = false;
};

WindowSizeState window_size_state(const NativeWindow& window);

// Before show(): opens the window at this content size and, when it says
// so, maximised.
void restore_window_size(NativeWindow& window, const WindowSizeState& state);

// The largest content size that fits, with the title bar and frame, on the
// monitor the window opens on; nothing when no monitor is known.
std::optional<shell::ContentSize> largest_content_size(const NativeWindow& window);

// Runs `changed` on the main thread whenever window_size_state() may have
// changed; an empty function stops it.
void set_window_size_handler(NativeWindow& window, std::move_only_function<void()> changed);

}  // namespace quillmere::platform
