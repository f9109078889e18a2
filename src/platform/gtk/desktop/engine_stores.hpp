// The databases in which the web engine keeps website data under the
// application's data folder, as WebKitGTK 2.50 lays them out:
//
//   cookies.sqlite                          (the file we name for cookies)
//   storage/TOP/FRAME/origin                (the engine's record of the site)
//   storage/TOP/FRAME/IndexedDB/NAME/IndexedDB.sqlite3
//   storage/TOP/FRAME/LocalStorage/localstorage.sqlite3
//
// TOP and FRAME are hashes of the top-level and the frame's origin, NAME one
// of the database's name.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/engine_store.hpp"

namespace quillmere::platform::gtk {

constexpr std::string_view COOKIE_DATABASE = "cookies.sqlite";

// Each of these names at which anything stands now (a file, or a folder or
// link in its place), in a stable order; a folder that cannot be read counts
// as empty.
std::vector<storage::EngineStore> webkit_engine_stores(const std::filesystem::path& data_folder);

// The frame's origin from the bytes of an `origin` record: two origins (top
// level, then frame), each a scheme and a host as strings (a 32-bit
// little-endian length, a byte that is 1 for 8-bit text, the characters) and
// an optional port (a presence byte, then 16 bits little-endian). Nothing
// for other bytes, or hosts that are not printable ASCII.
std::optional<std::string> origin_from_record(std::span<const unsigned char> record);

}  // namespace quillmere::platform::gtk
