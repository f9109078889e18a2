// How the web view answers its page's requests for UI: script dialogs, new
// windows, downloads, file choosers and camera or microphone access.
#pragma once

#include <webkit/webkit.h>

namespace quillmere::platform::gtk {

void install_ui_handlers(WebKitWebView* view);

}  // namespace quillmere::platform::gtk
