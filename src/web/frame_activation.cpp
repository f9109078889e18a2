/*
 * Compares the origin chains last reported for a click and for a message, and lets the message use
 * the window's activation only if they fit.
 */
#include "web/frame_activation.hpp"

#include <algorithm>

namespace quillmere::web {

bool FrameActivation::message_may_use_activation() const {
  if (!message_from_ || message_from_->origins.empty()) return false;
  const std::string& sender = message_from_->origins.front();
  if (sender == message_from_->origins.back()) return true;
  // After a click with chain {c, b, a}, a message from b passes; after one with {b, a}, a message
  // from c does not.
  return newest_click_ &&
         std::ranges::find(newest_click_->origins, sender) != newest_click_->origins.end();
}

std::expected<void, shell::ActivationRefusal> FrameScopedControls::consume_user_activation() {
  if (!frames_.message_may_use_activation()) {
    return std::unexpected(shell::ActivationRefusal::OtherFrame);
  }
  return window_.consume_user_activation();
}

}  // namespace quillmere::web
