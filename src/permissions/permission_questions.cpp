/*
 * Builds the text of a permission dialog. capture_capability reduces a capture request to one
 * capability, and permission_question picks the translated sentence for it and puts the origin in.
 */
#include "permissions/permission_questions.hpp"

#include "text/translation.hpp"

namespace quillmere::permissions {

namespace {

// TRANSLATORS: %s is the page's origin, such as https://notes.example.com.
const char* question_pattern(SiteCapability capability) {
  switch (capability) {
    case SiteCapability::CameraAndMicrophone:
      return _("%s wants to use your camera and microphone");
    case SiteCapability::Camera:
      return _("%s wants to use your camera");
    case SiteCapability::Microphone:
      return _("%s wants to use your microphone");
    case SiteCapability::Screen:
      return _("%s wants to use your screen");
    case SiteCapability::Notifications:
      // TRANSLATORS: %s is the page's origin, such as https://notes.example.com.
      return _("%s wants to show notifications");
  }
  // The switch has no default label, so a compiler can warn about an enumerator without a case;
  // this line answers for a value that is none of them.
  return _("%s wants to use your screen");
}

}  // namespace

SiteCapability capture_capability(bool audio, bool video) {
  // Both must be tested first, or a request for camera and microphone would be asked as camera
  // alone.
  if (audio && video) return SiteCapability::CameraAndMicrophone;
  if (video) return SiteCapability::Camera;
  if (audio) return SiteCapability::Microphone;
  return SiteCapability::Screen;
}

PermissionQuestion permission_question(SiteCapability capability,
                                       const std::optional<std::string>& origin) {
  // The fields go in declaration order: heading, deny, allow.
  return {text::filled(question_pattern(capability), {origin.value_or(_("This page"))}), _("_Deny"),
          _("_Allow")};
}

}  // namespace quillmere::permissions
