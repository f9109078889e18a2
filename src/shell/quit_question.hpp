// The user's ways out of the program (Quit, its key, the close button, the
// window manager's close) and the page's unsaved work: the page has its say
// first (HTML's "prompt to unload a document", the beforeunload event), and
// no page can keep the user in.
#pragma once

#include <chrono>
#include <functional>

namespace quillmere::shell {

enum class QuitStep {
  // The page is being asked; the program runs on.
  Wait,
  // End the run now, with status 0.
  Quit,
};

class QuitQuestion {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::move_only_function<Clock::time_point()>;

  // A way out taken again this soon after the page was asked is the same
  // one: a held key's repeats (which start after about half a second) and
  // a double click on the close button ask nothing more. Holding Quit's key
  // longer quits, as pressing it again does.
  static constexpr Clock::duration SAME_WAY_OUT = std::chrono::seconds(1);

  // `ask_page` runs the page's beforeunload handlers, and the leave-page
  // question (script_dialog_words) when one asks; its outcome comes back
  // through answered().
  explicit QuitQuestion(std::move_only_function<void()> ask_page, Now now = Clock::now);

  // A way out was taken. The first asks the page. Another while the page is
  // being asked (Ctrl+Q pressed again at the question, say) quits, from
  // SAME_WAY_OUT after the first on.
  QuitStep requested();
  // The page's outcome: `leave` when nothing asked or the user chose to
  // leave, which quits; false when the user chose to stay, and the next way
  // out asks again. Once per question: an outcome nobody waits for changes
  // nothing.
  QuitStep answered(bool leave);

 private:
  std::move_only_function<void()> ask_page_;
  Now now_;
  bool asking_ = false;
  Clock::time_point asked_at_{};
};

}  // namespace quillmere::shell
