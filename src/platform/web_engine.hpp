// The web engine the program's views run on, made once by start-up.
#pragma once

#include <memory>

#include "platform/event_loop.hpp"
#include "platform/website_data.hpp"

namespace quillmere::platform {

// The engine's state that outlives any one step of start-up: its
// website-data folders, each time checked before it is given them, and the answers
// to its permission requests, until a view takes it (create_web_view).
// Owned by start-up; it must outlive the views made on it.
class WebEngine {
 public:
  struct Impl;

  explicit WebEngine(std::unique_ptr<Impl> impl);
  WebEngine(WebEngine&&) noexcept;
  WebEngine& operator=(WebEngine&&) noexcept;
  ~WebEngine();

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// On the main thread, after create_event_loop has given this process the
// loop (a second instance starts no engine: it must not check or touch the
// website data the first one uses). Starts the engine under the loop's
// application id: its website-data folders (for the id, the system's place
// for an application's data and cache) given to it if `check_folders`, asked
// now and again whenever a view needs an engine of its own, lets it keep its
// data there; its web process started. The web process takes longer to start than anything
// else before the first page request, so start-up calls this before it
// builds the window, which is built meanwhile.
[[nodiscard]] WebEngine start_web_engine(EventLoop& loop, WebsiteDataFolderCheck check_folders);

}  // namespace quillmere::platform
