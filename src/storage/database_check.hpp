// Whether an SQLite database is intact, by SQLite's own structural check
// (PRAGMA quick_check), read without changing it.
#pragma once

#include <filesystem>
#include <string>

namespace quillmere::storage {

struct DatabaseCheck {
  enum class Verdict {
    Intact,
    // Not a database, or a malformed one: SQLite cannot use it as it is.
    Damaged,
    // It could not be read to the end (locked past the wait, unreadable, a
    // journal left to roll back): nothing is known against it.
    Unknown,
  };
  Verdict verdict;
  // SQLite's words, for Damaged and Unknown.
  std::string detail;
};

// Opens `database` read-only (never creating it), waits a moment for another
// program's lock, and runs the check. A missing file is Unknown.
DatabaseCheck check_database(const std::filesystem::path& database);

}  // namespace quillmere::storage
