// Whether a download a page starts may be saved. The portable side decides;
// the backend asks before anything of the download is written. Main thread
// only.
//
// A view keeps this promise (web_view.hpp): downloads (an attachment, a
// response the view cannot show, a link with "download", blob: and data:
// addresses among them) that the gate lets through are saved into the
// user's download folder under a name no file there has yet
// (download/download_name.hpp), and the user is told on the desktop and on
// standard error when each starts and ends or fails, in the words of
// download/download_report.hpp; the page stays.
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
