// A database in which the web engine keeps website data, in the engine's
// neutral terms: what the user loses with it, and whose data it holds. Its
// backend finds them (platform/website_data.hpp); the checks here only read
// and move them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::storage {

enum class StoreKind { Cookies, IndexedDb, LocalStorage };

struct EngineStore {
  StoreKind kind;
  std::filesystem::path database;
  // The site whose data it holds ("https://notes.example"); empty for cookies
  // and when the engine's record of the site cannot be read.
  std::string origin;
};

// The engine's stores in a data folder; nothing where this engine's stores
// cannot be inspected.
using StoreFinder = std::function<std::optional<std::vector<EngineStore>>(
    const std::filesystem::path& data_folder)>;

}  // namespace quillmere::storage
