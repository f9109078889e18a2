// The page's say before the program ends on the user's way out: HTML's
// "prompt to unload a document", as a browser runs it before it closes a
// tab. Main thread only.
#pragma once

#include "platform/web_view.hpp"

namespace quillmere::platform {

// Runs the beforeunload handlers of the page in `view` and its frames. Where
// one asks, the user is asked the leave-page question (shell::
// script_dialog_words) in a dialog modal to the window, naming the page's
// host; the menu's Quit keys work in it.
// The loop then gets PageLeaveAnswered: leave true when no handler asked (or
// the page's dialogs were stopped) or the user chose to leave, false when
// the user chose to stay. Asked again while a check is under way, it is the
// same check. The page stays as it was either way: leaving it is the
// caller's.
void check_before_close(WebView& view);

}  // namespace quillmere::platform
