/*
 * Matches page requests to user activations with two queues of times: activated() fills one, and
 * consume() takes from it and records what it allows in the other.
 */
#include "shell/user_activation.hpp"

namespace quillmere::shell {

std::string_view describe(ActivationRefusal refusal) {
  switch (refusal) {
    case ActivationRefusal::NoActivation:
      return "no click or key press on the page before it";
    case ActivationRefusal::TooMany:
      return "more than 5 in 10 s";
    case ActivationRefusal::OtherFrame:
      return "the click or key press was not in the frame that asked";
  }
  return "refused";
}

void UserActivation::activated(Clock::time_point at) {
  if (activations_.size() == MAX_REQUESTS) activations_.pop_front();
  activations_.push_back(at);
}

std::expected<void, ActivationRefusal> UserActivation::consume(Clock::time_point now) {
  while (!activations_.empty() && now - activations_.front() > LIFETIME) activations_.pop_front();
  if (activations_.empty()) return std::unexpected(ActivationRefusal::NoActivation);
  activations_.pop_front();
  while (!allowed_.empty() && now - allowed_.front() >= PERIOD) allowed_.pop_front();
  // Refused requests are not recorded. After five allowed at 0, 1, 2, 3 and 4 s, one at 9 s is
  // refused and one at 10 s can pass.
  if (allowed_.size() >= MAX_REQUESTS) return std::unexpected(ActivationRefusal::TooMany);
  allowed_.push_back(now);
  return {};
}

}  // namespace quillmere::shell
