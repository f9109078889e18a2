// How often the view may reload by itself after its web process ended: a
// page that brings the process down every time must not reload forever.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

namespace quillmere::web {

class ReloadBudget {
 public:
  using Clock = std::chrono::steady_clock;

  // At most `reloads` within any `window`.
  ReloadBudget(std::size_t reloads, Clock::duration window) : reloads_(reloads), window_(window) {}

  // True, and counts the reload, if one more at `now` stays within the budget.
  bool spend(Clock::time_point now);

  // Three in a minute: a process that ends once in a while comes back each
  // time; one that ends on every load gives up after a few seconds.
  static ReloadBudget after_process_ends() { return {3, std::chrono::minutes(1)}; }

 private:
  std::size_t reloads_;
  Clock::duration window_;
  std::deque<Clock::time_point> spent_;
};

}  // namespace quillmere::web
