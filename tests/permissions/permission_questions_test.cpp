/*
 * Checks the text of the question a user is asked when a site wants a capability: the heading,
 * built from the origin and the capability, and the labels of the two answers.
 */
#include "permissions/permission_questions.hpp"

#include <gtest/gtest.h>

namespace quillmere::permissions {
namespace {

TEST(PermissionQuestion, NamesTheOriginAndWhatItWants) {
  struct Case {
    bool audio, video;
    const char* heading;
  };
  const Case cases[] = {
      {true, true, "https://notes.example.com wants to use your camera and microphone"},
      {false, true, "https://notes.example.com wants to use your camera"},
      {true, false, "https://notes.example.com wants to use your microphone"},
      {false, false, "https://notes.example.com wants to use your screen"},
  };
  for (const Case& c : cases) {
    // The flags pass through capture_capability first, so each row checks both functions together:
    // audio false and video true must end as "use your camera", and neither flag as "use your
    // screen".
    const PermissionQuestion question = permission_question(
        capture_capability(c.audio, c.video), std::string("https://notes.example.com"));
    EXPECT_EQ(question.heading, c.heading);
    EXPECT_EQ(question.deny, "_Deny");
    EXPECT_EQ(question.allow, "_Allow");
  }
  // Scheme and port both stay in the heading.
  EXPECT_EQ(permission_question(SiteCapability::Notifications, std::string("http://127.0.0.1:8080"))
                .heading,
            "http://127.0.0.1:8080 wants to show notifications");
}

TEST(PermissionQuestion, APageWithoutAnOriginIsThisPage) {
  EXPECT_EQ(permission_question(SiteCapability::Notifications, std::nullopt).heading,
            "This page wants to show notifications");
  EXPECT_EQ(permission_question(SiteCapability::Camera, std::nullopt).heading,
            "This page wants to use your camera");
}

}  // namespace
}  // namespace quillmere::permissions
