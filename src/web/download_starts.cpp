/*
 * Rules on each download a page begins by running its callback with true or false. A menu choice
 * is tried first, then a fresh click or key press, then closeness to the last allowed download,
 * where the user's answer about several files counts. While that question is open, callbacks wait
 * in held_; the answer runs them, and destruction runs whatever is left with false. page_changed
 * starts a new visit, by whose number a late answer is recognised.
 */
#include "web/download_starts.hpp"

#include <string>
#include <utility>

#include "log/log.hpp"
#include "text/translation.hpp"

namespace quillmere::web {

namespace {

void refuse(std::move_only_function<void(bool)>& decided, std::string_view why) {
  log::note("download refused: " + std::string(why));
  decided(false);
}

}  // namespace

platform::PageQuestion several_downloads_question() {
  return {.heading = _("This site wants to download several files"),
          .text = _("It started more than one download after a single click or key press."),
          .accept = _("_Allow for this visit"),
          .refuse = _("_Block"),
          .check = {}};
}

DownloadStarts::DownloadStarts(shell::WindowControls& window, shell::ContextMenuChoice& menu_choice,
                               platform::PageQuestionAsker ask)
    : window_(window), menu_choice_(menu_choice), ask_(std::move(ask)) {}

// Held downloads go unsaved with the page they came from.
DownloadStarts::~DownloadStarts() {
  for (auto& decided : held_) decided(false);
}

void DownloadStarts::download_starting_at(Clock::time_point now,
                                          std::move_only_function<void(bool allowed)> decided) {
  // Each download allowed below moves last_allowed_ on, except a menu choice, so a series stays
  // one action as long as no gap between two exceeds LIFETIME.
  const bool same_action = last_allowed_ && now - *last_allowed_ <= shell::UserActivation::LIFETIME;
  // Not the page's download: the page's click stays for the page's own
  // requests, and what the page starts after it is not made with it.
  if (menu_choice_.take(now)) {
    decided(true);
    return;
  }
  // Tried before several_ is looked at, so a download with a click of its own goes ahead even
  // after the user blocked the others.
  auto activation = window_.consume_user_activation();
  if (activation) {
    last_allowed_ = now;
    decided(true);
    return;
  }
  if (!same_action) return refuse(decided, shell::describe(activation.error()));
  switch (several_) {
    case Several::Allowed:
      last_allowed_ = now;
      decided(true);
      return;
    case Several::Blocked:
      return refuse(decided, "the user blocked this page's further downloads");
    case Several::NotAsked:
    case Several::Asking:
      // With 20 waiting, the 21st is refused at once and the list grows no further.
      if (held_.size() == MAX_HELD) {
        return refuse(decided, "more than " + std::to_string(MAX_HELD) + " wait for the user");
      }
      log::note("download held until the user agrees to several files");
      // Held before the question goes out, so that even an answer given within that call would
      // find this download in the list.
      held_.push_back(std::move(decided));
      if (several_ == Several::NotAsked) ask_about_several();
      return;
  }
}

void DownloadStarts::ask_about_several() {
  several_ = Several::Asking;
  ask_(several_downloads_question(),
       [self = std::weak_ptr(self_), visit = visit_](platform::PageAnswer answer) {
         if (const auto alive = self.lock()) (*alive)->answered(answer.accepted, visit);
       });
}

// An answer carrying an older visit number leaves the state at NotAsked, so the present page's
// next series brings a question of its own.
void DownloadStarts::answered(bool allowed, unsigned visit) {
  if (visit == visit_) {
    several_ = allowed ? Several::Allowed : Several::Blocked;
    // The downloads the page makes while the user reads still belong to the
    // action that started the first.
    if (allowed) last_allowed_ = Clock::now();
  } else {
    several_ = Several::NotAsked;
  }
  // Emptied before the callbacks run: one that led to another download being held would otherwise
  // change the vector during the loop.
  auto held = std::exchange(held_, {});
  for (auto& decided : held) {
    if (!allowed) log::note("download refused: the user blocked this page's downloads");
    decided(allowed);
  }
}

void DownloadStarts::page_changed() {
  ++visit_;
  menu_choice_.forget();
  // An open question stays marked as Asking, so no second one is put beside it. Asked in visit 0
  // and answered in visit 1, it is reset by answered instead.
  if (several_ != Several::Asking) several_ = Several::NotAsked;
  last_allowed_.reset();
}

}  // namespace quillmere::web
