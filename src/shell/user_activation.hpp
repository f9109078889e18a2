// The user's activations of the view, and the page requests they allow. As
// browsers gate pop-ups and full screen (HTML's transient activation), a
// request must come within a few seconds of a real click or key press and
// uses it up; and only a few requests are allowed in any short period,
// however often the user clicks.
#pragma once

#include <chrono>
#include <deque>
#include <expected>
#include <string_view>

namespace quillmere::shell {

enum class ActivationRefusal {
  // No click or key press since the last request, or none recent enough.
  NoActivation,
  // The period's requests are used up.
  TooMany,
  // The click or key press was in another frame than the one that asks,
  // and not in a frame inside it.
  OtherFrame,
};

std::string_view describe(ActivationRefusal refusal);

class UserActivation {
 public:
  using Clock = std::chrono::steady_clock;

  // How long an activation allows a request (what Chromium and Firefox give
  // their transient activation).
  static constexpr Clock::duration LIFETIME = std::chrono::seconds(5);
  static constexpr std::size_t MAX_REQUESTS = 5;
  static constexpr Clock::duration PERIOD = std::chrono::seconds(10);

  void activated(Clock::time_point at);
  // Allows one request and uses up the oldest activation still alive; a
  // refused request uses it up too, as a blocked pop-up does.
  std::expected<void, ActivationRefusal> consume(Clock::time_point now);
  // Uses up every activation so far, as HTML's "consume user activation"
  // does: what a full-screen change was made with allows nothing more.
  void consume_all() { activations_.clear(); }

 private:
  // Activations not used up yet, oldest first: a second click can reach this
  // side before the request its first one made, and still allows a request
  // of its own. No more are kept than the period allows requests.
  std::deque<Clock::time_point> activations_;
  // When the requests of the last PERIOD were allowed, oldest first.
  std::deque<Clock::time_point> allowed_;
};

}  // namespace quillmere::shell
