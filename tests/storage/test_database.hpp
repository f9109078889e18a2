// SQLite databases made by the tests and benchmarks, as the engine's stores
// would be.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace quillmere::storage {

// An open connection that creates its database; closed on destruction.
// Failures throw.
class TestDatabase {
 public:
  explicit TestDatabase(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
      throw std::runtime_error("cannot create " + path.string());
    }
    // The engine's IndexedDB declares a collation of its own.
    sqlite3_create_collation(db_, "IDBKEY", SQLITE_UTF8, nullptr,
                             [](void*, int a_size, const void* a, int b_size, const void* b) {
                               const int common = std::memcmp(a, b, std::min(a_size, b_size));
                               return common ? common : a_size - b_size;
                             });
  }
  ~TestDatabase() { sqlite3_close(db_); }
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  void run(const std::string& sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    if (result != SQLITE_OK) throw std::runtime_error(sql + ": " + message);
  }

  // A table with an index on a column of the engine's collation, `rows`
  // rows of `value_bytes` each (by default enough to span several pages), in
  // `journal_mode` ("delete" or "wal").
  void fill(const std::string& journal_mode = "delete", int rows = 400, int value_bytes = 300) {
    run("PRAGMA journal_mode=" + journal_mode);
    run("CREATE TABLE Records (key TEXT COLLATE IDBKEY NOT NULL, value BLOB NOT NULL)");
    run("CREATE INDEX RecordsKey ON Records (key)");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) + ") INSERT INTO Records SELECT 'note ' || i, randomblob(" +
        std::to_string(value_bytes) + ") FROM n");
  }

 private:
  sqlite3* db_ = nullptr;
};

// A database at `path` as the engine leaves it after a clean exit.
inline void make_database(const std::filesystem::path& path,
                          const std::string& journal_mode = "delete") {
  TestDatabase(path).fill(journal_mode);
}

}  // namespace quillmere::storage
