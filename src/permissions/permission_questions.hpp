// What the user is asked when a page wants something that needs their
// leave: camera, microphone, screen or notifications, named with the
// origin that asks.
#pragma once

#include <optional>
#include <string>

namespace quillmere::permissions {

enum class SiteCapability { Camera, Microphone, CameraAndMicrophone, Screen, Notifications };

// A capture request for `audio`, `video`, both or (neither) the screen.
SiteCapability capture_capability(bool audio, bool video);

struct PermissionQuestion {
  std::string heading;
  // The button labels, an underscore before each one's access key. Deny is
  // the default, for Return.
  std::string deny;
  std::string allow;
};

// `origin` is the serialized origin of the page that asks ("https://
// notes.example.com"); none for a page without one.
PermissionQuestion permission_question(SiteCapability capability,
                                       const std::optional<std::string>& origin);

}  // namespace quillmere::permissions
