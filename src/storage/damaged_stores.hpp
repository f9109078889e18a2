// Damaged website-data databases set aside before the engine opens them, so
// that it starts a fresh one in place of each. Left in place, the engine
// keeps failing on a damaged store on every start, losing whatever pages
// write to it.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/engine_store.hpp"

namespace quillmere::storage {

struct DamagedStore {
  EngineStore store;
  // What SQLite found.
  std::string damage;
  // Where it went, "NAME.damaged-20261221T120000Z" beside it, or why it
  // could not be moved there (then it is where it was).
  std::expected<std::filesystem::path, std::string> set_aside;
};

// Checks each of `stores`, in order, and moves each damaged one (a folder,
// link or other non-file at its name is one), with its journal, write-ahead
// log and shared-memory file, to a name that says it was found damaged at
// `now`. Intact stores, and stores that could not be read, are left as they
// are.
std::vector<DamagedStore> set_aside_damaged_stores(std::vector<EngineStore> stores,
                                                   std::chrono::system_clock::time_point now);

}  // namespace quillmere::storage
