// The system's utility that opens an address in the user's default browser.
#pragma once

namespace quillmere::platform {

// Its name, looked up on PATH ("xdg-open" on Linux desktops, "open" on
// macOS). Run with the address as its only argument, it exits with status 0
// once the browser has the address.
const char* browser_opener();

}  // namespace quillmere::platform
