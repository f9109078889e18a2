/*
 * Changes the recorded mode at once between transitions, holds requests back during one, and lets
 * the state the window reports at the end settle whether it is full screen.
 */
#include "shell/full_screen_record.hpp"

#include <utility>

namespace quillmere::shell {

SetterOutcome FullScreenRecord::request(const FullScreenMode& mode) {
  if (under_way_) {
    // The latest request replaces one already waiting, and isn't compared with the current mode,
    // which the transition may still change.
    pending_ = mode;
    return SetterOutcome::Pending;
  }
  if (mode == mode_) return SetterOutcome::Unchanged;
  mode_ = mode;
  return SetterOutcome::Recorded;
}

void FullScreenRecord::transition_started(bool entering, const std::optional<MonitorId>& monitor) {
  under_way_ = true;
  if (entering && !is_full_screen(mode_)) mode_ = BorderlessFullScreen{monitor};
}

TransitionEnd FullScreenRecord::transition_ended(bool full_screen,
                                                 const std::optional<MonitorId>& monitor) {
  under_way_ = false;
  TransitionEnd end{std::exchange(pending_, std::nullopt), std::nullopt};
  if (full_screen) {
    // A full-screen mode already recorded, such as an exclusive one, is kept.
    if (!is_full_screen(mode_)) mode_ = BorderlessFullScreen{monitor};
  } else {
    mode_ = NotFullScreen{};
    end.style_to_restore = std::exchange(saved_style_, std::nullopt);
  }
  return end;
}

}  // namespace quillmere::shell
