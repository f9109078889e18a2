/*
 * Checks which frame's message may spend a click, first on FrameActivation alone and then through
 * FrameScopedControls, which puts that answer in front of the window's own activation. The click
 * is recorded first, then the sender of the message, and the verdict compares the two chains.
 */
#include "web/frame_activation.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "fake_window_controls.hpp"

namespace quillmere::web {
namespace {

using platform::FrameChain;
using testing::FakeWindowControls;

const std::string SITE = "https://notes.example";
const std::string ADS = "https://ads.example";
const std::string VIDEO = "https://video.example";

TEST(FrameActivation, AFrameUsesOnlyAClickInItOrInAFrameItHolds) {
  struct Case {
    const char* name;
    std::optional<FrameChain> click;
    std::optional<FrameChain> sender;
    bool may_use;
  };
  // A chain runs from the innermost frame out to the page: {VIDEO, ADS, SITE} is a video frame in
  // an ad frame in the site. That click serves a sender {ADS, SITE}, whose chain is its outer end,
  // while {VIDEO, SITE} does not. A frame of the page's own origin may also use the page's click.
  const Case cases[] = {
      {"the page, its own click", FrameChain{{SITE}}, FrameChain{{SITE}}, true},
      {"the page, a click in a frame it holds", FrameChain{{ADS, SITE}}, FrameChain{{SITE}}, true},
      {"a frame of its origin, a click in the page", FrameChain{{SITE}}, FrameChain{{SITE, SITE}},
       true},
      {"a frame, a click in the page", FrameChain{{SITE}}, FrameChain{{ADS, SITE}}, false},
      {"a frame, its own click", FrameChain{{ADS, SITE}}, FrameChain{{ADS, SITE}}, true},
      {"a frame, a click in a frame it holds", FrameChain{{VIDEO, ADS, SITE}},
       FrameChain{{ADS, SITE}}, true},
      {"a frame, a click in a frame beside it", FrameChain{{VIDEO, SITE}}, FrameChain{{ADS, SITE}},
       false},
      {"a frame, a click no frame told of", std::nullopt, FrameChain{{ADS, SITE}}, false},
      {"a document no script of ours reached", FrameChain{{SITE}}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameActivation frames;
    if (c.click) frames.activated_in(*c.click);
    // An empty sender is passed on as well, and has to be refused even though the page was
    // clicked.
    frames.message_from(c.sender);
    EXPECT_EQ(frames.message_may_use_activation(), c.may_use);

    // Refused, the window's activation stays for the page.
    FakeWindowControls window;
    FrameScopedControls scoped(window, frames);
    const auto used = scoped.consume_user_activation();
    EXPECT_EQ(used.has_value(), c.may_use);
    EXPECT_EQ(window.activations_consumed, c.may_use ? 1 : 0);
    if (!c.may_use) {
      EXPECT_EQ(used.error(), shell::ActivationRefusal::OtherFrame);
    }
  }
}

TEST(FrameActivation, AFrameRefusedSaysWhy) {
  EXPECT_EQ(shell::describe(shell::ActivationRefusal::OtherFrame),
            "the click or key press was not in the frame that asked");
}

}  // namespace
}  // namespace quillmere::web
