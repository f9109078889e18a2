// The main window's full-screen record: the mode, a request that waits while
// a transition is under way, and the style to restore when full screen ends.
// Main thread only, like the window that keeps it.
#pragma once

#include <optional>
#include <string>

#include "shell/full_screen_mode.hpp"
#include "shell/window_attributes.hpp"

namespace quillmere::shell {

enum class SetterOutcome {
  // A transition is under way; the mode waits as the pending mode.
  Pending,
  // The mode is already recorded; nothing to do.
  Unchanged,
  // The mode is recorded; the caller queues the visible transition.
  Recorded,
};

struct TransitionEnd {
  // Applied through the setter by the caller.
  std::optional<FullScreenMode> pending;
  // Set when full screen has ended and a style was saved on entering.
  std::optional<StyleMask> style_to_restore;
};

class FullScreenRecord {
 public:
  const FullScreenMode& mode() const { return mode_; }
  bool transition_under_way() const { return under_way_; }
  const std::optional<FullScreenMode>& pending_mode() const { return pending_; }

  [[nodiscard]] SetterOutcome request(const FullScreenMode& mode);

  // The window starts entering or leaving full screen, whoever asked for it.
  // `monitor` shows the window. Entering with no mode recorded records
  // borderless full screen on it.
  void transition_started(bool entering, const std::optional<MonitorId>& monitor);

  // The window system reports the window's state, at the end of a
  // transition or on its own (the window manager's full-screen key).
  [[nodiscard]] TransitionEnd transition_ended(bool full_screen,
                                               const std::optional<MonitorId>& monitor);

  // Entering full screen widened the window's style; `style` comes back when it ends.
  void save_style_mask(StyleMask style) { saved_style_ = style; }

 private:
  FullScreenMode mode_ = NotFullScreen{};
  std::optional<FullScreenMode> pending_;
  bool under_way_ = false;
  std::optional<StyleMask> saved_style_;
};

}  // namespace quillmere::shell
