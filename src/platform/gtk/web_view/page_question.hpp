// The portable side's questions (platform/page_question.hpp), asked in the
// window's message dialogs.
#pragma once

#include <webkit/webkit.h>

#include <functional>

#include "platform/page_question.hpp"

namespace quillmere::platform::gtk {

// See platform::ask_page_question; `view` is the one it names.
void ask_page_question(WebKitWebView* view, const PageQuestion& question,
                       std::move_only_function<void(PageAnswer answer)> answer);

}  // namespace quillmere::platform::gtk
