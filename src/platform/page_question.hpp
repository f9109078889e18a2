// A question the portable side puts to the user on a page's behalf, in the
// words it chose. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/web_view.hpp"

namespace quillmere::platform {

struct PageQuestion {
  std::string heading;
  // Below the heading; none when empty.
  std::string text;
  // The button labels, an underscore before each one's access key. With an
  // empty `accept` the question only tells, and `refuse` closes it.
  std::string accept;
  std::string refuse;
  // Unless empty, a check box under the text with this label, unticked.
  std::string check;
};

struct PageAnswer {
  // The accept button; not for the refuse button, Escape or a dialog gone
  // with its window.
  bool accepted = false;
  // The refuse button; not Escape or a dialog gone with its window, which
  // answer neither.
  bool refused = false;
  // The check box was ticked when the dialog was answered.
  bool checked = false;
};

// Puts a question to the user; `answer` runs once, on the main loop.
using PageQuestionAsker = std::move_only_function<void(
    PageQuestion question, std::move_only_function<void(PageAnswer answer)> answer)>;

// Asks `question` in a dialog modal to the view's window, titled with the
// application's name, every text shown as plain text; the refuse button is
// the default, for Return. `answer` runs once, on the main loop.
void ask_page_question(WebView& view, PageQuestion question,
                       std::move_only_function<void(PageAnswer answer)> answer);

}  // namespace quillmere::platform
