// Everything checked about the website-data folders before the engine is
// given them.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "storage/damaged_stores.hpp"
#include "storage/data_folder_check.hpp"
#include "storage/engine_store.hpp"
#include "storage/free_space.hpp"

namespace quillmere::storage {

struct WebsiteDataCheck {
  std::filesystem::path data_folder;
  // Set: the folders cannot be used, and nothing else was checked.
  std::optional<FolderProblem> unusable = std::nullopt;
  std::vector<DamagedStore> damaged = {};
  std::optional<LowSpace> low_space = std::nullopt;
  // False where the engine's stores cannot be inspected: none of them was
  // checked, so `damaged` being empty says nothing of them.
  bool stores_inspected = true;
};

// Checks the data folder, then the cache folder (check_data_folder); if
// both can be used, sets aside the damaged ones among the stores
// `find_stores` finds in the data folder and measures the space left in it.
WebsiteDataCheck check_website_data(const std::filesystem::path& data_folder,
                                    const std::filesystem::path& cache_folder,
                                    const StoreFinder& find_stores,
                                    std::chrono::system_clock::time_point now);

}  // namespace quillmere::storage
