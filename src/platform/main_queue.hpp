// Work queued on the main loop, to run on the main thread after the current
// callback has returned.
#pragma once

#include <functional>

namespace quillmere::platform {

void queue_on_main_loop(std::move_only_function<void()> work);

}  // namespace quillmere::platform
