// Whether a download a page starts may be saved. The portable side decides;
// the backend asks before anything of the download is written. Main thread
// only.
#pragma once

#include <functional>

#include "platform/web_view.hpp"

namespace quillmere::platform {

class DownloadGate {
 public:
  // A page of the view started a download. `decided` runs once, at once or
  // later from the main loop: true saves it as create_web_view promises;
  // false drops it with nothing written and nothing shown.
  virtual void download_starting(std::move_only_function<void(bool allowed)> decided) = 0;
  // Another document replaced the main frame's, or it was reloaded.
  virtual void page_changed() = 0;

 protected:
  ~DownloadGate() = default;
};

// Borrowed; must outlive the view. Without a gate no download is saved.
void set_download_gate(WebView& view, DownloadGate* gate);

}  // namespace quillmere::platform
