// The desktop's applications for addresses the view does not show.
#pragma once

#include <optional>
#include <string>

namespace quillmere::platform {

// The application the desktop opens `scheme` addresses with, by the name it
// shows the user; none where the desktop has none for it.
std::optional<std::string> scheme_handler_name(const std::string& scheme);

}  // namespace quillmere::platform
