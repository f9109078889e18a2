// The user's ways out of the program (Quit, its key, the close button, the
// window manager's close) and the page's unsaved work: the page has its say
// first (HTML's "prompt to unload a document", the beforeunload event), and
// no page can keep the user in.
#pragma once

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
  // `ask_page` runs the page's beforeunload handlers, and the leave-page
  // question (script_dialog_words) when one asks; its outcome comes back
  // through answered().
  explicit QuitQuestion(std::move_only_function<void()> ask_page);

  // A way out was taken. The first asks the page. Another while the page is
  // being asked (Ctrl+Q pressed again at the question, say) quits.
  QuitStep requested();
  // The page's outcome: `leave` when nothing asked or the user chose to
  // leave, which quits; false when the user chose to stay, and the next way
  // out asks again. Once per question: an outcome nobody waits for changes
  // nothing.
  QuitStep answered(bool leave);

 private:
  std::move_only_function<void()> ask_page_;
  bool asking_ = false;
};

}  // namespace quillmere::shell
