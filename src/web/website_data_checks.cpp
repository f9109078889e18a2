/*
 * Runs the storage check whenever the engine asks about its folders, gathers the damage found over
 * the run in found_, and answers whether data may be kept there.
 */
#include "web/website_data_checks.hpp"

#include <chrono>
#include <iterator>
#include <optional>
#include <utility>

namespace quillmere::web {

WebsiteDataChecks::WebsiteDataChecks(storage::StoreFinder find_stores)
    : find_stores_(std::move(find_stores)) {}

bool WebsiteDataChecks::check(const platform::WebsiteDataFolders& folders) {
  storage::WebsiteDataCheck check = storage::check_website_data(
      folders.data, folders.cache, find_stores_, std::chrono::system_clock::now());
  // Must come before found_ is replaced below. If the first check found store A and the second
  // store B, the list becomes A, B; the other findings are the latest check's alone.
  check.damaged.insert(check.damaged.begin(), std::make_move_iterator(found_.damaged.begin()),
                       std::make_move_iterator(found_.damaged.end()));
  found_ = std::move(check);
  return !found_.unusable;
}

platform::WebsiteDataFolderCheck WebsiteDataChecks::folder_check() {
  return [this](const platform::WebsiteDataFolders& folders) { return check(folders); };
}

platform::WebsiteDataFolderCheck WebsiteDataChecks::folder_check(
    permissions::NotificationAnswers& answers) {
  return [this, &answers](const platform::WebsiteDataFolders& folders) {
    const bool keep_data = check(folders);
    answers.keep_in(keep_data ? std::optional(folders.data) : std::nullopt,
                    std::chrono::system_clock::now());
    return keep_data;
  };
}

}  // namespace quillmere::web
