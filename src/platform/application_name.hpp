// The running application's name as the desktop shows it.
#pragma once

#include <string>

namespace quillmere::platform {

std::string application_name();

}  // namespace quillmere::platform
