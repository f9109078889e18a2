// libFuzzer entry for the page message handler: any bytes a page can post
// must leave it without a crash, and nothing but an http or https address
// may reach the browser launcher, which here only records its address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fake_window_controls.hpp"
#include "url/url.hpp"
#include "web/browser_launcher.hpp"
#include "web/page_message.hpp"

namespace quillmere::web {

// Replaces the launcher: the address must be an absolute http or https URL
// in its serialized form. No opener starts, so none ever reports back.
std::expected<void, LaunchError> open_in_browser(const std::string& address, LaunchDone) {
  const auto url = url::parse(address);
  if (!url || (url->scheme() != "http" && url->scheme() != "https") || url->href() != address) {
    std::abort();
  }
  return {};
}

}  // namespace quillmere::web

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillmere::web::testing::FakeWindowControls window;
  quillmere::web::handle_page_message(window,
                                      std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
