// Whether the instance already registered under the application id answers.
#pragma once

#include <string>

namespace quillmere::platform::gtk {

// True when another process owns `application_id` on the session bus and
// leaves the question a second launch's registration asks it unanswered for
// a few seconds: it is stopped, or its main thread hangs. Registration would
// wait D-Bus's default 25 s for the answer. False when nobody owns the id,
// the owner answers, or the bus cannot be reached (registration says why).
bool first_instance_not_responding(const std::string& application_id);

}  // namespace quillmere::platform::gtk
