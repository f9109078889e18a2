// The name a page goes by in what the window tells the user.
#pragma once

#include <string>
#include <string_view>

namespace quillmere::web {

// The host of the page at `address`, with its port where the address names
// one other than the scheme's default; "This page" for an address without a
// host.
std::string page_host(std::string_view address);

}  // namespace quillmere::web
