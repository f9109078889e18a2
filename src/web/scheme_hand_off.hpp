// Navigations to addresses the view cannot show: mail, phone and other
// application links go to the desktop's handler for their scheme, as
// browsers hand them over, and the page stays where it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/window_controls.hpp"

namespace quillmere::web {

enum class SchemeRoute {
  // The view shows it or the engine refuses it by itself: web pages, the
  // engine's own schemes, and file:, data: and javascript: addresses, which
  // nothing outside the view ever gets.
  View,
  // Handed to the desktop only after the user's click or key press on the
  // page, under the rule and bound "open_browser" has: mailto: and tel:.
  AfterActivation,
  // Handed to the desktop only once the user has agreed in a question that
  // names the scheme and the application.
  AskFirst,
};

// For a scheme as the URL parser gives it, in lower case.
SchemeRoute scheme_route(std::string_view scheme);

// Asks the user whether an address of `scheme` may go to the desktop's
// application for it; `answer` runs once, with the choice.
using HandOverQuestion = std::move_only_function<void(
    const std::string& scheme, std::move_only_function<void(bool accepted)> answer)>;

class SchemeHandOff {
 public:
  // `window` is borrowed and outlives this.
  SchemeHandOff(shell::WindowControls& window, HandOverQuestion ask);

  // For a navigation the view's pages start to `address`: false when the view
  // goes on with it itself; true when the view must stay where it is, and the
  // address went the way of its scheme's route, with one line on standard
  // error. One question is open at a time; a page asking meanwhile is
  // refused.
  bool take(std::string_view address);

 private:
  void hand_over(const std::string& scheme, const std::string& address);

  shell::WindowControls& window_;
  HandOverQuestion ask_;
  bool asking_ = false;
};

}  // namespace quillmere::web
