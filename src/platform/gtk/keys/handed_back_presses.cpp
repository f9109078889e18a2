/*
 * Recognises a returning event by its pointer; the reference held in awaited_ keeps that address
 * from being reused meanwhile.
 */
#include "platform/gtk/keys/handed_back_presses.hpp"

#include <algorithm>

namespace quillmere::platform::gtk {

bool HandedBackPresses::first_sight(GdkEvent* event) {
  const auto found =
      std::ranges::find(awaited_, event, [](const auto& awaited) { return awaited.get(); });
  if (found != awaited_.end()) {
    awaited_.erase(found);
    return false;
  }
  // With eight waiting, a ninth drops the oldest, which would then count as new if it came back.
  if (awaited_.size() == MAX_AWAITED) awaited_.pop_front();
  awaited_.emplace_back(gdk_event_ref(event));
  return true;
}

}  // namespace quillmere::platform::gtk
