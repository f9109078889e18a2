// How a dialog of the window names the page that asks.
#pragma once

#include <string>

namespace quillmere::platform::gtk {

// The host the page at `uri` is known by, with its port if the address
// names one; "This page" for an address without a host.
std::string page_host(const char* uri);

}  // namespace quillmere::platform::gtk
