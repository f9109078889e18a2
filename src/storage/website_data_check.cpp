/*
 * Runs the start-up checks in a fixed order and gathers their results, stopping early when either
 * folder cannot be used.
 */
#include "storage/website_data_check.hpp"

namespace quillmere::storage {

WebsiteDataCheck check_website_data(const std::filesystem::path& data_folder,
                                    const std::filesystem::path& cache_folder,
                                    const StoreFinder& find_stores,
                                    std::chrono::system_clock::time_point now) {
  WebsiteDataCheck check{.data_folder = data_folder};
  check.unusable = check_data_folder(data_folder);
  if (!check.unusable) check.unusable = check_data_folder(cache_folder);
  if (check.unusable) return check;
  // An empty list still counts as inspected; only a finder that returns nothing clears the flag.
  // Free space is measured in both cases.
  if (auto stores = find_stores(data_folder)) {
    check.damaged = set_aside_damaged_stores(std::move(*stores), now);
  } else {
    check.stores_inspected = false;
  }
  check.low_space = check_free_space(data_folder);
  return check;
}

}  // namespace quillmere::storage
