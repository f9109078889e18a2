/*
 * Accepts a choice up to and including the activation lifetime, then clears it.
 */
#include "shell/context_menu_choice.hpp"

namespace quillmere::shell {

bool ContextMenuChoice::take(Clock::time_point now) {
  const bool recent = chosen_at_ && now - *chosen_at_ <= UserActivation::LIFETIME;
  chosen_at_.reset();
  return recent;
}

}  // namespace quillmere::shell
