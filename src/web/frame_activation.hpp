// Whose click a page message may use. The window counts every click or key
// on the view (shell::UserActivation); a frame of another origin than the
// page's may use one only when it landed in that frame or in a frame inside
// it, as HTML's activation notification has it. The page itself, and frames
// of its origin, may use any.
#pragma once

#include <optional>
#include <string>

#include "platform/page_frames.hpp"
#include "shell/window_controls.hpp"

namespace quillmere::web {

class FrameActivation final : public platform::PageFrameObserver {
 public:
  void activated_in(platform::FrameChain chain) override { newest_click_ = std::move(chain); }
  void message_from(std::optional<platform::FrameChain> chain) override {
    message_from_ = std::move(chain);
  }

  // Whether the message being delivered now may use the window's newest
  // activation; a message from a frame the backend could not tell may not.
  bool message_may_use_activation() const;

 private:
  std::optional<platform::FrameChain> newest_click_;
  std::optional<platform::FrameChain> message_from_;
};

// The window as a page message from a frame sees it: every request passes,
// except that an activation the frame may not use is refused as if there
// were none, and is not used up.
class FrameScopedControls final : public shell::WindowControls {
 public:
  // Both borrowed, for the call the message is handled in.
  FrameScopedControls(shell::WindowControls& window, const FrameActivation& frames)
      : window_(window), frames_(frames) {}

  bool is_minimised() const override { return window_.is_minimised(); }
  void minimise() override { window_.minimise(); }
  bool is_visible() const override { return window_.is_visible(); }
  shell::FullScreenMode full_screen_mode() const override { return window_.full_screen_mode(); }
  void set_full_screen_mode(const shell::FullScreenMode& mode) override {
    window_.set_full_screen_mode(mode);
  }
  void enter_page_full_screen() override { window_.enter_page_full_screen(); }
  void drag() override { window_.drag(); }
  std::expected<void, shell::ActivationRefusal> consume_user_activation() override;

 private:
  shell::WindowControls& window_;
  const FrameActivation& frames_;
};

}  // namespace quillmere::web
