// Whether a text may name the application to the desktop and the session.
#pragma once

#include <string_view>

namespace quillmere::text {

// The D-Bus well-known name rules the freedesktop.org Desktop Entry
// Specification asks of an application id: two or more dot-separated
// elements of [A-Za-z0-9_-], none empty or starting with a digit, 255
// characters at most.
bool is_application_id(std::string_view id);

}  // namespace quillmere::text
