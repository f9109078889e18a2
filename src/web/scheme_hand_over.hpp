// Navigations to addresses the view cannot show: mail, phone and other
// application links go to the desktop's handler for their scheme, as
// browsers hand them over, and the page stays where it was.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/page_question.hpp"
#include "shell/context_menu_choice.hpp"
#include "shell/script_dialog_run.hpp"
#include "shell/user_activation.hpp"
#include "shell/window_controls.hpp"

namespace quillmere::web {

enum class SchemeRoute {
  // The view shows it or the engine refuses it by itself: web pages, the
  // engine's own schemes, and file:, data: and javascript: addresses, which
  // nothing outside the view ever gets.
  View,
  // Handed to the desktop only after the user's click or key press on the
  // page, under the rule and bound "open_browser" has, or when the user
  // chose to open the link in the context menu: mailto: and tel:.
  AfterActivation,
  // Handed to the desktop only once the user has agreed in a question that
  // names the scheme and the application.
  AskFirst,
};

// For a scheme as the URL parser gives it, in lower case.
SchemeRoute scheme_route(std::string_view scheme);

// What the hand-over needs of the view it serves.
class HandOverHost {
 public:
  // The address of the page the view shows.
  virtual std::string page_address() const = 0;
  // The desktop's application for `scheme`, by the name it shows.
  virtual std::optional<std::string> scheme_handler(const std::string& scheme) const = 0;
  virtual void ask(platform::PageQuestion question,
                   std::move_only_function<void(platform::PageAnswer answer)> answer) = 0;

 protected:
  ~HandOverHost() = default;
};

// The question before an address of `scheme` goes to `handler`, or the note
// that the desktop has none, on behalf of the page `asker` names.
platform::PageQuestion hand_over_question(const std::string& asker, const std::string& scheme,
                                          const std::optional<std::string>& handler);

class SchemeHandOver {
 public:
  using Clock = shell::UserActivation::Clock;
  // How long after a question a page raised without a click or key press
  // was answered no other such question is shown.
  static constexpr Clock::duration UNPROMPTED_GAP = std::chrono::seconds(10);

  // `window`, `menu_choice` and `host` are borrowed and outlive this.
  SchemeHandOver(shell::WindowControls& window, shell::ContextMenuChoice& menu_choice,
                 HandOverHost& host);

  // For a navigation the view's pages start to `address`: false when the view
  // goes on with it itself; true when the view must stay where it is, and the
  // address went the way of its scheme's route, with one line on standard
  // error. One question is open at a time, and a page asking meanwhile is
  // refused; so is one that asks without a click or key press within
  // UNPROMPTED_GAP of such a question. Such a question, and from a page's
  // third on any, offers to stop the page's questions until another page
  // loads (shell::ScriptDialogRun).
  bool take(std::string_view address) { return take_at(address, Clock::now()); }
  bool take_at(std::string_view address, Clock::time_point now);

 private:
  bool ask(const std::string& scheme, const std::string& address, Clock::time_point now);
  void answered(const std::string& scheme, const std::string& address, bool unprompted,
                const platform::PageAnswer& answer);
  void hand_over(const std::string& scheme, const std::string& address);

  shell::WindowControls& window_;
  shell::ContextMenuChoice& menu_choice_;
  HandOverHost& host_;
  bool asking_ = false;
  // The page the questions so far came from, and their run.
  std::string run_page_;
  shell::ScriptDialogRun run_;
  std::optional<Clock::time_point> unprompted_answered_;
  // Gone with this: an answer that comes later does nothing.
  std::shared_ptr<SchemeHandOver*> self_ = std::make_shared<SchemeHandOver*>(this);
};

}  // namespace quillmere::web
