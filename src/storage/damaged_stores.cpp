#include "storage/damaged_stores.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "storage/database_check.hpp"
#include "storage/own_files.hpp"

namespace quillmere::storage {

namespace fs = std::filesystem;

namespace {

// SQLite's files beside a database; they belong to it and only to it.
constexpr std::array<std::string_view, 4> DATABASE_FILES = {"", "-journal", "-wal", "-shm"};

// Moves the database and its companions together, to a name none of them
// has yet, or none of them: a log left beside the fresh database would be
// replayed into it.
std::expected<fs::path, std::string> move_aside(const fs::path& database,
                                                std::chrono::system_clock::time_point now) {
  auto folder = OwnFolder::open(database.parent_path());
  if (!folder) return std::unexpected(folder.error());
  const std::string name = database.filename().native();
  const std::string target = folder->free_name(name + ".damaged-" + utc_stamp(now), DATABASE_FILES);
  std::vector<std::pair<std::string, std::string>> moved;
  // The database last, so that a failure leaves it where the engine looks.
  for (auto it = DATABASE_FILES.rbegin(); it != DATABASE_FILES.rend(); ++it) {
    const std::string from = name + std::string(*it);
    const std::string to = target + std::string(*it);
    if (folder->entry(from) == OwnFolder::Entry::Missing) continue;
    if (auto renamed = folder->rename_to_free(from, to); !renamed) {
      for (const auto& [back_to, back_from] : moved) folder->rename_to_free(back_from, back_to);
      return std::unexpected(renamed.error());
    }
    moved.emplace_back(from, to);
  }
  return folder->path() / target;
}

// What a non-file at `path` is, in words; nothing for a file or nothing.
std::optional<std::string> not_a_file(const fs::path& path) {
  std::error_code error;
  switch (fs::symlink_status(path, error).type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
      return std::nullopt;
    case fs::file_type::directory:
      return "a folder, not a file";
    case fs::file_type::symlink:
      return "a link, not a file";
    default:
      return "not a file";
  }
}

// A folder, link or other non-file at a store's name, or at one of its
// companions', is as damaged as a malformed database: the engine can
// neither use it nor start afresh in its place, and a link would have it
// (and SQLite's own reader here) write elsewhere.
DatabaseCheck check_store(const fs::path& database) {
  for (std::string_view suffix : DATABASE_FILES) {
    const fs::path file = database.native() + std::string(suffix);
    if (const auto what = not_a_file(file)) {
      const std::string subject = suffix.empty() ? "it" : "its " + file.filename().string();
      return {DatabaseCheck::Verdict::Damaged, subject + " is " + *what};
    }
  }
  return check_database(database);
}

}  // namespace

std::vector<DamagedStore> set_aside_damaged_stores(std::vector<EngineStore> stores,
                                                   std::chrono::system_clock::time_point now) {
  std::vector<DamagedStore> damaged;
  for (EngineStore& store : stores) {
    DatabaseCheck check = check_store(store.database);
    if (check.verdict != DatabaseCheck::Verdict::Damaged) continue;
    auto set_aside = move_aside(store.database, now);
    damaged.push_back({std::move(store), std::move(check.detail), std::move(set_aside)});
  }
  return damaged;
}

}  // namespace quillmere::storage
