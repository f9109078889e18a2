// Free space where the engine keeps website data. The engine tells the
// program nothing when a write fails for lack of it: a page's IndexedDB
// transaction aborts, a cookie is dropped, and a local-storage database that
// cannot be opened is deleted. Little space at start-up is the one sign the
// program can see.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quillmere::storage {

// 100 MB: room for the write-ahead logs of the databases a site keeps open
// (SQLite lets each grow to about 4 MB before it folds it back) and for what
// a day's use of a web application stores, with a wide margin; far below
// what a desktop itself calls a nearly full disk, so it speaks only when
// writes are about to fail.
constexpr std::uintmax_t LOW_SPACE_BYTES = 100'000'000;

struct LowSpace {
  std::filesystem::path folder;
  // Bytes the program may still write there.
  std::uintmax_t available;
};

// Nothing when `folder`'s file system has `threshold` bytes or more for the
// program, or when it cannot be asked.
std::optional<LowSpace> check_free_space(const std::filesystem::path& folder,
                                         std::uintmax_t threshold = LOW_SPACE_BYTES);

}  // namespace quillmere::storage
