// The running application's name as the desktop shows it.
#pragma once

#include <string>

namespace quillmere::platform {

// The product's name, set for the desktop (window lists, the menu's item
// titles) on the first call. Callable before the event loop exists.
std::string application_name();

}  // namespace quillmere::platform
