// The main window's size and whether it was maximised, kept between runs in
// the program's own state folder: $XDG_STATE_HOME/<application id>/ (or
// ~/.local/state/<application id>/), in the file "window-state". As with the
// users' other answers, a damaged file is moved aside beside it and its
// readable lines still count; nothing in it can make the window unusable.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/window_attributes.hpp"

namespace quillmere::window {

struct WindowState {
  // Logical points: the content under the title bar, as the window had it
  // last when neither maximised nor in full screen.
  std::optional<shell::ContentSize> content_size;
  bool maximised = false;
  bool operator==(const WindowState&) const = default;
};

// The file for `application_id`, from the environment's XDG_STATE_HOME or
// HOME; nothing when neither gives an absolute path.
std::optional<std::filesystem::path> window_state_file(std::string_view application_id,
                                                       const char* xdg_state_home,
                                                       const char* home);

std::string window_state_text(const WindowState& state);

struct ParsedWindowState {
  WindowState state;
  // The first line that could not be read, and why; the rest still count.
  std::optional<std::string> damage;
};
ParsedWindowState parse_window_state(std::string_view text);

class WindowStateStore {
 public:
  explicit WindowStateStore(std::filesystem::path file) : file_(std::move(file)) {}

  // What the file holds; a damaged one is moved aside and what could be
  // read of it is returned. `problem` says what was found, for the user.
  struct Loaded {
    WindowState state;
    std::optional<std::string> problem;
  };
  Loaded load(std::chrono::system_clock::time_point now);

  // Replaces the file whole (its folder made when missing); an error says why not.
  std::expected<void, std::string> save(const WindowState& state,
                                        std::chrono::system_clock::time_point now);

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// A content size that fits in `largest`, which the monitor allows.
shell::ContentSize clamped_to(shell::ContentSize size, shell::ContentSize largest);

}  // namespace quillmere::window
