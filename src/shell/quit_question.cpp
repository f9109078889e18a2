#include "shell/quit_question.hpp"

#include <utility>

namespace quillmere::shell {

QuitQuestion::QuitQuestion(std::move_only_function<void()> ask_page)
    : ask_page_(std::move(ask_page)) {}

QuitStep QuitQuestion::requested() {
  if (asking_) return QuitStep::Quit;
  asking_ = true;
  ask_page_();
  return QuitStep::Wait;
}

QuitStep QuitQuestion::answered(bool leave) {
  if (!std::exchange(asking_, false)) return QuitStep::Wait;
  return leave ? QuitStep::Quit : QuitStep::Wait;
}

}  // namespace quillmere::shell
