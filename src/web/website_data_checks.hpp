// The website-data folders as this run finds them. The engine asks
// folder_check() each time it is about to be given its folders; the view
// reports what every check found, once, as it is made.
#pragma once

#include "permissions/notification_answers.hpp"
#include "platform/website_data.hpp"
#include "storage/engine_store.hpp"
#include "storage/website_data_check.hpp"

namespace quillmere::web {

class WebsiteDataChecks {
 public:
  // The stores are looked for with `find_stores`: the backend's own.
  explicit WebsiteDataChecks(storage::StoreFinder find_stores = platform::engine_stores);
  WebsiteDataChecks(const WebsiteDataChecks&) = delete;
  WebsiteDataChecks& operator=(const WebsiteDataChecks&) = delete;

  // Checks `folders` (storage::check_website_data): true when the engine may
  // keep its data there.
  bool check(const platform::WebsiteDataFolders& folders);
  // check, for start_web_engine; this must outlive the engine.
  platform::WebsiteDataFolderCheck folder_check();
  // The same, and each check tells `answers` where they are kept: in the
  // data folder when the engine may keep its data there, else in memory.
  // Both must outlive the engine.
  platform::WebsiteDataFolderCheck folder_check(permissions::NotificationAnswers& answers);
  // The last check's findings, with the stores earlier checks this run set
  // aside before its own: they are gone for the later check, but still this
  // run's loss. Nothing found when no check was made.
  const storage::WebsiteDataCheck& found() const { return found_; }

 private:
  storage::StoreFinder find_stores_;
  storage::WebsiteDataCheck found_;
};

}  // namespace quillmere::web
