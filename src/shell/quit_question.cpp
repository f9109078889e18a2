/*
 * Decides whether a way out quits at once or waits for the page, with one flag marking an open
 * question.
 */
#include "shell/quit_question.hpp"

#include <utility>

namespace quillmere::shell {

QuitQuestion::QuitQuestion(std::move_only_function<void()> ask_page, Now now)
    : ask_page_(std::move(ask_page)), now_(std::move(now)) {}

QuitStep QuitQuestion::requested() {
  const Clock::time_point now = now_();
  if (asking_) return now - asked_at_ < SAME_WAY_OUT ? QuitStep::Wait : QuitStep::Quit;
  // Set before the call, so that an outcome given during ask_page_() still finds its question
  // open.
  asking_ = true;
  asked_at_ = now;
  ask_page_();
  return QuitStep::Wait;
}

QuitStep QuitQuestion::answered(bool leave) {
  if (!std::exchange(asking_, false)) return QuitStep::Wait;
  return leave ? QuitStep::Quit : QuitStep::Wait;
}

}  // namespace quillmere::shell
