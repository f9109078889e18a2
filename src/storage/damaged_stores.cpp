#include "storage/damaged_stores.hpp"

#include <array>
#include <ctime>
#include <string_view>
#include <utility>

#include "storage/database_check.hpp"

namespace quillmere::storage {

namespace fs = std::filesystem;

namespace {

// SQLite's files beside a database; they belong to it and only to it.
constexpr std::array<std::string_view, 4> DATABASE_FILES = {"", "-journal", "-wal", "-shm"};

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.native() + std::string(suffix));
}

// A name that cannot even be looked up counts as free: renaming to it then
// fails and says why.
bool any_file_at(const fs::path& base) {
  std::error_code error;
  for (std::string_view suffix : DATABASE_FILES) {
    if (fs::exists(fs::symlink_status(with_suffix(base, suffix), error))) return true;
  }
  return false;
}

// A name no file of the set has yet: renaming never replaces anything.
fs::path free_name(const fs::path& database, std::chrono::system_clock::time_point now) {
  const fs::path stamped = with_suffix(database, ".damaged-" + utc_stamp(now));
  fs::path candidate = stamped;
  for (int n = 2; any_file_at(candidate); ++n) {
    candidate = with_suffix(stamped, "-" + std::to_string(n));
  }
  return candidate;
}

// Moves the database and its companions together, or none of them: a log
// left beside the fresh database would be replayed into it.
std::expected<fs::path, std::string> move_aside(const fs::path& database,
                                                std::chrono::system_clock::time_point now) {
  const fs::path target = free_name(database, now);
  std::vector<std::pair<fs::path, fs::path>> moved;
  // The database last, so that a failure leaves it where the engine looks.
  for (auto it = DATABASE_FILES.rbegin(); it != DATABASE_FILES.rend(); ++it) {
    const fs::path from = with_suffix(database, *it);
    const fs::path to = with_suffix(target, *it);
    std::error_code error;
    if (fs::symlink_status(from, error).type() == fs::file_type::not_found) continue;
    fs::rename(from, to, error);
    if (error) {
      const std::string reason = error.message();
      for (const auto& [back_to, back_from] : moved) fs::rename(back_from, back_to, error);
      return std::unexpected(reason);
    }
    moved.emplace_back(from, to);
  }
  return target;
}

}  // namespace

std::string utc_stamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[sizeof "20261221T120000Z"];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::vector<DamagedStore> set_aside_damaged_stores(const fs::path& data_folder,
                                                   std::chrono::system_clock::time_point now) {
  std::vector<DamagedStore> damaged;
  for (EngineStore& store : engine_stores(data_folder)) {
    DatabaseCheck check = check_database(store.database);
    if (check.verdict != DatabaseCheck::Verdict::Damaged) continue;
    auto set_aside = move_aside(store.database, now);
    damaged.push_back({std::move(store), std::move(check.detail), std::move(set_aside)});
  }
  return damaged;
}

}  // namespace quillmere::storage
