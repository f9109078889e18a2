// What the window's dialogs show of the page that asks: its host and its
// text.
#pragma once

#include <string>

namespace quillmere::platform::gtk {

// The host the page at `uri` is known by, with its port if the address
// names one; "This page" for an address without a host.
std::string page_host(const char* uri);

// The page's text in valid UTF-8, cut with "…" after 1500 characters or 25
// lines, so that the dialog fits on the screen: laying out a megabyte of it
// held the main loop for 4.5 s, and GTK drew it as one garbled line.
std::string shown_page_text(const std::string& text);

}  // namespace quillmere::platform::gtk
