// What every backend builds its web view from: fixed engine settings, the
// checked start address and the user scripts in injection order.
//
// A view keeps these promises (web_view.hpp):
// - the engine settings as given: the user agent for every request and for
//   navigator.userAgent, developer tools, back/forward gestures, Tab
//   reaching links, media capture allowed to ask (permission_requests.hpp);
// - `user_scripts`, in order, at document start in every frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

struct WebViewSettings {
  // The URL serialization of the start address, fragment included.
  std::string start_address;
  std::string_view user_agent;
  // IPC_SHIM first, then the page scripts; each runs at document start in
  // every frame.
  std::vector<std::string_view> user_scripts;
  // The channel pages reach through window.webkit.messageHandlers.<name>.
  std::string_view message_channel = "ipc";
  bool developer_extras = false;
  bool back_forward_gestures = true;
  bool tabs_to_links = true;
  // Camera and microphone are allowed to ask; the user decides per request.
  bool media_stream = true;
};

// Test-only knobs the start-up may pass; the product uses the defaults.
struct WebViewOptions {
  // The engine's stand-in camera and microphone, for machines without any.
  bool mock_capture_devices = false;
  // The web process's memory limit in MiB, in place of the machine's default.
  std::optional<unsigned> web_process_memory_limit_mib;
};

}  // namespace quillmere::platform
