#include "storage/database_check.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace quillmere::storage {

namespace {

// Long enough for another instance to finish a write, short enough to be
// unnoticed at start-up.
constexpr int BUSY_WAIT_MS = 500;

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

int compare_bytes(void*, int left_size, const void* left, int right_size, const void* right) {
  const int common =
      std::memcmp(left, right, static_cast<std::size_t>(std::min(left_size, right_size)));
  if (common != 0) return common;
  return left_size < right_size ? -1 : left_size > right_size;
}

// The engine declares columns with collations of its own (IndexedDB's
// IDBKEY); the check cannot even be prepared without them. It never compares
// by them, since quick_check leaves index order and contents alone, so any
// order stands in.
void stand_in_collation(void*, sqlite3* db, int, const char* name) {
  sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr, compare_bytes);
}

DatabaseCheck failed(sqlite3* db, int result) {
  const int primary = result & 0xff;
  const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
  return {damaged ? DatabaseCheck::Verdict::Damaged : DatabaseCheck::Verdict::Unknown,
          db ? sqlite3_errmsg(db) : sqlite3_errstr(result)};
}

}  // namespace

DatabaseCheck check_database(const std::filesystem::path& database) {
  sqlite3* raw_db = nullptr;
  const int opened = sqlite3_open_v2(database.c_str(), &raw_db, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, CloseDatabase> db(raw_db);
  if (opened != SQLITE_OK) return failed(db.get(), opened);
  sqlite3_busy_timeout(db.get(), BUSY_WAIT_MS);
  sqlite3_collation_needed(db.get(), nullptr, stand_in_collation);

  sqlite3_stmt* raw_statement = nullptr;
  const int prepared =
      sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &raw_statement, nullptr);
  const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw_statement);
  if (prepared != SQLITE_OK) return failed(db.get(), prepared);
  // One row "ok", or one row per fault found.
  const int stepped = sqlite3_step(statement.get());
  if (stepped != SQLITE_ROW) return failed(db.get(), stepped);
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  const std::string found = first ? first : "";
  if (found == "ok") return {DatabaseCheck::Verdict::Intact, ""};
  return {DatabaseCheck::Verdict::Damaged, found};
}

}  // namespace quillmere::storage
