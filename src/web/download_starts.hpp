// Which downloads a page may start. As browsers do, a download needs the
// user's click or key press on the page, under the rule and bound
// "open_browser" has, or the user's choice of a context menu item that
// downloads; further downloads made with the same action are asked about
// once ("This site wants to download several files"), and the answer holds
// until another page loads or the page is reloaded.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/download_gate.hpp"
#include "platform/page_question.hpp"
#include "shell/context_menu_choice.hpp"
#include "shell/user_activation.hpp"
#include "shell/window_controls.hpp"

namespace quillmere::web {

// The question about several files.
platform::PageQuestion several_downloads_question();

class DownloadStarts final : public platform::DownloadGate {
 public:
  using Clock = shell::UserActivation::Clock;
  // Downloads held while the user is asked; more are refused.
  static constexpr std::size_t MAX_HELD = 20;

  // `window` and `menu_choice` are borrowed and outlive this.
  DownloadStarts(shell::WindowControls& window, shell::ContextMenuChoice& menu_choice,
                 platform::PageQuestionAsker ask);
  ~DownloadStarts();

  void download_starting(std::move_only_function<void(bool allowed)> decided) override {
    download_starting_at(Clock::now(), std::move(decided));
  }
  void page_changed() override;

  // download_starting at `now`, with one line on standard error for each
  // download refused or held.
  void download_starting_at(Clock::time_point now,
                            std::move_only_function<void(bool allowed)> decided);

 private:
  enum class Several { NotAsked, Asking, Allowed, Blocked };

  void ask_about_several();
  void answered(bool allowed, unsigned visit);

  shell::WindowControls& window_;
  shell::ContextMenuChoice& menu_choice_;
  platform::PageQuestionAsker ask_;
  // When the newest download made with an action was allowed: downloads
  // that follow within an activation's lifetime were made with it too.
  std::optional<Clock::time_point> last_allowed_;
  Several several_ = Several::NotAsked;
  // Counts the page's loads, so that an answer given for a page gone
  // decides nothing for the next.
  unsigned visit_ = 0;
  std::vector<std::move_only_function<void(bool allowed)>> held_;
  // Gone with this: an answer that comes later decides nothing.
  std::shared_ptr<DownloadStarts*> self_ = std::make_shared<DownloadStarts*>(this);
};

}  // namespace quillmere::web
