/*
 * Decides whether a page's request may go ahead, given when the user last acted. A request needs a
 * recent activation and uses it up, and a second rule limits how many are allowed within a period.
 * Times are passed in instead of read from a clock, so the tests can stand exactly on each
 * boundary and need no waiting.
 */
#include "shell/user_activation.hpp"

#include <gtest/gtest.h>

namespace quillmere::shell {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = UserActivation::Clock;

// Far enough from zero to leave room for activations dated before it.
const Clock::time_point START{seconds(1000)};

TEST(UserActivation, ARequestNeedsARecentActivationAndUsesItUp) {
  struct Case {
    const char* name;
    std::optional<Clock::duration> activated_before;  // nullopt: no activation at all
    std::optional<ActivationRefusal> refusal;
  };
  // The lifetime includes its last instant: an activation exactly that old still counts, and one a
  // millisecond older does not.
  const Case cases[] = {
      {"none", std::nullopt, ActivationRefusal::NoActivation},
      {"just now", milliseconds(0), std::nullopt},
      {"at the lifetime's end", UserActivation::LIFETIME, std::nullopt},
      {"just past it", UserActivation::LIFETIME + milliseconds(1), ActivationRefusal::NoActivation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserActivation activation;
    if (c.activated_before) activation.activated(START - *c.activated_before);
    const auto first = activation.consume(START);
    if (c.refusal) {
      EXPECT_EQ(first, std::unexpected(*c.refusal));
    } else {
      EXPECT_TRUE(first.has_value());
    }
    // Allowed or not, the activation is gone.
    EXPECT_EQ(activation.consume(START), std::unexpected(ActivationRefusal::NoActivation));
  }
}

TEST(UserActivation, EachOfSeveralQuickClicksAllowsOneRequest) {
  UserActivation activation;
  // Older than the lifetime: never allows anything.
  activation.activated(START - UserActivation::LIFETIME - milliseconds(1));
  // Two activations are held side by side, so the second click does not replace the first.
  activation.activated(START - milliseconds(20));
  activation.activated(START - milliseconds(10));
  EXPECT_TRUE(activation.consume(START).has_value());
  EXPECT_TRUE(activation.consume(START).has_value());
  EXPECT_EQ(activation.consume(START), std::unexpected(ActivationRefusal::NoActivation));

  // Held keys repeat: only as many are kept as a period allows requests.
  for (int i = 0; i < 100; ++i) activation.activated(START);
  // Two requests were already allowed at this time, so some of these can be refused as too many,
  // but a refused request uses up an activation too. That leaves none, and the next answer is
  // NoActivation.
  for (std::size_t i = 0; i < UserActivation::MAX_REQUESTS; ++i) (void)activation.consume(START);
  EXPECT_EQ(activation.consume(START), std::unexpected(ActivationRefusal::NoActivation));
}

TEST(UserActivation, OnlyAFewRequestsPerPeriodHoweverOftenTheUserClicks) {
  UserActivation activation;
  // Every request gets a fresh activation, so a refusal here can only come from the limit.
  auto click_and_request = [&](Clock::time_point at) {
    activation.activated(at);
    return activation.consume(at);
  };
  for (std::size_t i = 0; i < UserActivation::MAX_REQUESTS; ++i) {
    EXPECT_TRUE(click_and_request(START + seconds(i)).has_value()) << i;
  }
  // The last request of the loop was at this time, so all slots are taken and none has expired.
  const auto last_allowed = START + seconds(UserActivation::MAX_REQUESTS - 1);
  EXPECT_EQ(click_and_request(last_allowed), std::unexpected(ActivationRefusal::TooMany));
  // A slot comes back once the first request is a whole period old.
  EXPECT_EQ(click_and_request(START + UserActivation::PERIOD - milliseconds(1)),
            std::unexpected(ActivationRefusal::TooMany));
  // Only the request at START has expired, which frees one slot. The refused attempts above took
  // none, or this would fail; the one below finds the slot used again.
  EXPECT_TRUE(click_and_request(START + UserActivation::PERIOD).has_value());
  EXPECT_EQ(click_and_request(START + UserActivation::PERIOD),
            std::unexpected(ActivationRefusal::TooMany));
}

}  // namespace
}  // namespace quillmere::shell
