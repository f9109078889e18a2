// The user's choice of an item in the view's context menu, the engine's
// items and the program's alike. What the item starts (a download, a link
// handed to the desktop) is the user's own act, as HTML's transient
// activation treats a choice in the browser's own interface: it needs no
// click on the page and uses none up, however long the menu stayed open.
// The item's work arrives a moment after the choice, as a download or a
// navigation the page could have started too; the first to come within an
// activation's lifetime is taken for it. The page's own requests never ask
// for it.
#pragma once

#include <optional>

#include "shell/user_activation.hpp"

namespace quillmere::shell {

class ContextMenuChoice {
 public:
  using Clock = UserActivation::Clock;

  void chosen(Clock::time_point at) { chosen_at_ = at; }
  // Whether what starts at `now` is the chosen item's work; uses the choice
  // up either way.
  bool take(Clock::time_point now);
  // A choice made on a page gone allows nothing on the next.
  void forget() { chosen_at_.reset(); }

 private:
  std::optional<Clock::time_point> chosen_at_;
};

}  // namespace quillmere::shell
