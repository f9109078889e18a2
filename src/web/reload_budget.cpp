/*
 * Keeps the times of granted reloads, oldest first; a refused one is not recorded.
 */
#include "web/reload_budget.hpp"

namespace quillmere::web {

bool ReloadBudget::spend(Clock::time_point now) {
  while (!spent_.empty() && now - spent_.front() >= window_) spent_.pop_front();
  if (spent_.size() >= reloads_) return false;
  spent_.push_back(now);
  return true;
}

}  // namespace quillmere::web
