// The full-screen modes a window can be in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace quillmere::shell {

// Which monitor shows a window: equal for the same monitor while it stays
// connected, and nothing more (not a name to show anyone).
using MonitorId = std::string;

struct NotFullScreen {
  bool operator==(const NotFullScreen&) const = default;
};

// Full screen without a video-mode change. With no monitor named, on the
// monitor that shows the window.
struct BorderlessFullScreen {
  std::optional<MonitorId> monitor;
  bool operator==(const BorderlessFullScreen&) const = default;
};

struct VideoMode {
  MonitorId monitor;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t refresh_millihertz = 0;
  bool operator==(const VideoMode&) const = default;
};

// Full screen in a video mode of a monitor.
struct ExclusiveFullScreen {
  VideoMode mode;
  bool operator==(const ExclusiveFullScreen&) const = default;
};

using FullScreenMode = std::variant<NotFullScreen, BorderlessFullScreen, ExclusiveFullScreen>;

inline bool is_full_screen(const FullScreenMode& mode) {
  return !std::holds_alternative<NotFullScreen>(mode);
}

}  // namespace quillmere::shell
