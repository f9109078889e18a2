// Work queued on the main loop, to run on the main thread after the current
// callback has returned.
#pragma once

#include <functional>

namespace quillmere::platform {

// The one call of the platform that may come from any thread. `work` runs
// once, on the main thread, after the caller has returned to the loop and
// outside any event delivery, in the order queued; it is destroyed
// afterwards, or unrun if the process ends first.
void queue_on_main_loop(std::move_only_function<void()> work);

}  // namespace quillmere::platform
