// How the web view answers its page's requests for UI: new windows,
// downloads, file choosers and camera or microphone access. Script dialogs
// have their own file (script_dialogs.hpp).
#pragma once

#include <webkit/webkit.h>

namespace quillmere::platform::gtk {

void install_ui_handlers(WebKitWebView* view);

}  // namespace quillmere::platform::gtk
