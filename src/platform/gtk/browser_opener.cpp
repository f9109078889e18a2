#include "platform/browser_opener.hpp"

namespace quillmere::platform {

// The freedesktop.org utility every Linux desktop provides.
const char* browser_opener() { return "xdg-open"; }

}  // namespace quillmere::platform
