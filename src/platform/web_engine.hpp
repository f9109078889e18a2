// The web engine the program's views run on, made once by start-up.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "permissions/notification_answers.hpp"
#include "platform/event_loop.hpp"
#include "platform/website_data.hpp"

namespace quillmere::platform {

// How the engine reaches the network.
struct NetworkSettings {
  // An HTTP proxy URI (e.g. "http://127.0.0.1:8080") for every host; the
  // test harness's, so that pages of any host come from its server.
  std::optional<std::string> http_proxy;
};

// The program's parts the engine works with: made by start-up and owned by
// it for the run, borrowed by the engine and every view made on it.
struct EngineParts {
  // Asked each time the engine is about to be given its website-data
  // folders, before any page of it runs.
  WebsiteDataFolderCheck check_folders;
  // The user's answers to pages that ask to show notifications
  // (permission_requests.hpp): its web processes learn them as they start,
  // and the user's new answers go there.
  permissions::NotificationAnswers& notification_answers;
  NetworkSettings network = {};
};

// The engine's state that outlives any one step of start-up, until a view
// takes it (create_web_view): the parts start-up gave it, its network
// session over the website-data folders and its started web process.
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
// for an application's data and cache) given to it if `parts.check_folders`,
// asked now and again whenever a view needs an engine of its own, lets it
// keep its data there; its network as `parts.network` says; its web process
// started. The web process takes longer to start than anything else before
// the first page request, so start-up calls this before it builds the
// window, which is built meanwhile.
[[nodiscard]] WebEngine start_web_engine(EventLoop& loop, EngineParts parts);

}  // namespace quillmere::platform
