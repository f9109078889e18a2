/*
 * Lists the web engine's databases by walking the data folder down to each site's folder and
 * testing the expected file names; no database is opened. Each site's origin record is parsed once
 * and its result goes with all of that site's stores. A record that does not parse leaves the
 * origin empty, but the stores are still listed.
 */
#include "platform/gtk/desktop/engine_stores.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "platform/website_data.hpp"

namespace quillmere::platform::gtk {

using storage::EngineStore;
using storage::StoreKind;
namespace fs = std::filesystem;

namespace {

// The engine's record is a few dozen bytes; anything far larger is not one.
constexpr std::size_t MAX_ORIGIN_RECORD = 4096;

// Each read takes its bytes off the front, so calls must follow the record's order. A failed read
// may already have consumed some, so the caller must give up the whole record.
class RecordReader {
 public:
  explicit RecordReader(std::span<const unsigned char> bytes) : rest_(bytes) {}

  std::optional<std::uint64_t> little_endian(std::size_t size) {
    if (rest_.size() < size) return std::nullopt;
    std::uint64_t value = 0;
    // The first byte is the lowest: BB 01 gives 0xBB + 0x100 = 443. `size` must not exceed 8, as a
    // shift by 64 is undefined.
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{rest_[i]} << (8 * i);
    rest_ = rest_.subspan(size);
    return value;
  }

  std::optional<std::string> ascii_text() {
    const auto length = little_endian(4);
    const auto eight_bit = little_endian(1);
    // A missing flag byte also compares unequal to 1. The length is checked against the bytes left
    // before the copy, so a false one allocates nothing.
    if (!length || eight_bit != 1 || rest_.size() < *length) return std::nullopt;
    std::string text(rest_.begin(), rest_.begin() + static_cast<std::ptrdiff_t>(*length));
    rest_ = rest_.subspan(*length);
    const bool printable =
        std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
    if (text.empty() || !printable) return std::nullopt;
    return text;
  }

  std::optional<std::string> origin() {
    auto scheme = ascii_text();
    auto host = ascii_text();
    const auto has_port = little_endian(1);
    if (!scheme || !host || !has_port || *has_port > 1) return std::nullopt;
    std::string serialized = *scheme + "://" + *host;
    if (*has_port == 1) {
      const auto port = little_endian(2);
      if (!port) return std::nullopt;
      serialized += ":" + std::to_string(*port);
    }
    return serialized;
  }

  bool at_end() const { return rest_.empty(); }

 private:
  std::span<const unsigned char> rest_;
};

std::string origin_of(const fs::path& site_folder) {
  std::ifstream file(site_folder / "origin", std::ios::binary);
  std::array<unsigned char, MAX_ORIGIN_RECORD> record;
  file.read(reinterpret_cast<char*>(record.data()), record.size());
  // A file shorter than the buffer fails the read, yet gcount still tells the bytes it got; a
  // missing file gives 0, which does not parse.
  const auto size = static_cast<std::size_t>(file.gcount());
  return origin_from_record(std::span(record.data(), size)).value_or("");
}

// The entries of `folder` that are folders, sorted; none if it cannot be read.
std::vector<fs::path> subfolders(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  // increment overwrites the error of is_directory, so an entry that cannot be examined is merely
  // skipped, while a failed step ends the loop with what was found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

void add_if_present(std::vector<EngineStore>& stores, StoreKind kind, const fs::path& database,
                    const std::string& origin) {
  // Anything at the name, never followed: a folder or link there is a store
  // the engine cannot use.
  std::error_code error;
  // A failure other than absence also yields a type that is not not_found, hence the second test.
  if (fs::symlink_status(database, error).type() != fs::file_type::not_found && !error) {
    stores.push_back({kind, database, origin});
  }
}

}  // namespace

std::optional<std::string> origin_from_record(std::span<const unsigned char> record) {
  RecordReader reader(record);
  const auto top = reader.origin();
  auto frame = reader.origin();
  // The top-level origin is needed only to reach the frame's; bytes left over refuse the whole
  // record.
  if (!top || !frame || !reader.at_end()) return std::nullopt;
  return frame;
}

std::vector<EngineStore> webkit_engine_stores(const fs::path& data_folder) {
  std::vector<EngineStore> stores;
  add_if_present(stores, StoreKind::Cookies, data_folder / COOKIE_DATABASE, "");
  for (const fs::path& top : subfolders(data_folder / "storage")) {
    for (const fs::path& site : subfolders(top)) {
      const std::string origin = origin_of(site);
      for (const fs::path& database : subfolders(site / "IndexedDB")) {
        add_if_present(stores, StoreKind::IndexedDb, database / "IndexedDB.sqlite3", origin);
      }
      add_if_present(stores, StoreKind::LocalStorage,
                     site / "LocalStorage" / "localstorage.sqlite3", origin);
    }
  }
  return stores;
}

}  // namespace quillmere::platform::gtk

namespace quillmere::platform {

std::optional<std::vector<storage::EngineStore>> engine_stores(
    const std::filesystem::path& data_folder) {
  return gtk::webkit_engine_stores(data_folder);
}

}  // namespace quillmere::platform
