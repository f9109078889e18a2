// What the window's dialogs show of the page's text.
#pragma once

#include <string>

namespace quillmere::platform::gtk {

// The page's text in valid UTF-8, cut with "…" after 1500 characters or 25
// lines, so that the dialog fits on the screen: laying out a megabyte of it
// held the main loop for 4.5 s, and GTK drew it as one garbled line.
std::string shown_page_text(const std::string& text);

}  // namespace quillmere::platform::gtk
