// The website data the engine keeps for the application: where it keeps
// it, and in which stores. What is checked there, what is set aside and
// what the user is told is portable (web/website_data_checks.hpp).
//
// A view keeps this promise (web_view.hpp): website data (cookies, local
// storage, cache) is kept persistently in the engine's folders, so it
// survives a restart, or in memory only, as the engine's folder check said.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "storage/engine_store.hpp"

namespace quillmere::platform {

// The application's own folders for the engine's persistent data and its
// cache.
struct WebsiteDataFolders {
  std::filesystem::path data;
  std::filesystem::path cache;
};

// Asked on the main thread each time the engine is about to be given the
// folders, before it is: true lets it keep website data there; false has it
// keep everything in memory, writing nothing anywhere.
using WebsiteDataFolderCheck = std::move_only_function<bool(const WebsiteDataFolders& folders)>;

// The engine's stores in `data_folder`: each name at which anything stands
// now (a file, or a folder or link in its place), in a stable order; a
// folder that cannot be read counts as empty. Nothing where the backend
// cannot tell which files its engine keeps there.
std::optional<std::vector<storage::EngineStore>> engine_stores(
    const std::filesystem::path& data_folder);

}  // namespace quillmere::platform
