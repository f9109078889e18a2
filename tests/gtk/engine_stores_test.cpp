#include "platform/gtk/desktop/engine_stores.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scratch_folder.hpp"

namespace quillmere::platform::gtk {
namespace {

namespace fs = std::filesystem;
using storage::EngineStore;
using storage::StoreKind;

// One origin of the engine's record.
std::string origin_bytes(const std::string& scheme, const std::string& host,
                         std::optional<std::uint16_t> port) {
  std::string bytes;
  for (const std::string& text : {scheme, host}) {
    const auto size = static_cast<std::uint32_t>(text.size());
    bytes += {char(size & 0xff), char(size >> 8 & 0xff), char(size >> 16 & 0xff), char(size >> 24),
              '\x01'};
    bytes += text;
  }
  bytes += port ? std::string{'\x01', char(*port & 0xff), char(*port >> 8)} : std::string{'\0'};
  return bytes;
}

std::optional<std::string> origin_of(const std::string& record) {
  return origin_from_record(
      std::span(reinterpret_cast<const unsigned char*>(record.data()), record.size()));
}

TEST(OriginRecord, NamesTheFramesOriginAndRefusesAnythingElse) {
  // As the engine wrote it for a page of http://127.0.0.1:44615.
  const char written[] =
      "\x04\0\0\0\x01http\x09\0\0\0\x01"
      "127.0.0.1\x01\x47\xae"
      "\x04\0\0\0\x01http\x09\0\0\0\x01"
      "127.0.0.1\x01\x47\xae";
  const std::string notes = origin_bytes("https", "notes.example", std::nullopt);
  const std::string embed = origin_bytes("https", "embed.example", 8443);
  std::string sixteen_bit = origin_bytes("https", "xn--bcher-kva.example", std::nullopt);
  sixteen_bit[4] = '\0';  // the scheme's 8-bit flag
  struct Case {
    std::string what;
    std::string record;
    std::optional<std::string> origin;
  };
  const Case cases[] = {
      {"the engine's own", std::string(written, sizeof written - 1), "http://127.0.0.1:44615"},
      {"a default port", notes + notes, "https://notes.example"},
      {"a frame of another site", notes + embed, "https://embed.example:8443"},
      {"cut short", (notes + embed).substr(0, 40), std::nullopt},
      {"one origin only", notes, std::nullopt},
      {"bytes after it", notes + notes + "x", std::nullopt},
      {"16-bit text", notes + sixteen_bit, std::nullopt},
      {"a host with a space", notes + origin_bytes("https", "a b", std::nullopt), std::nullopt},
      {"a length past the end", notes + std::string("\xff\xff\xff\x7f\x01", 5), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(origin_of(c.record), c.origin) << c.what;
}

using EngineStores = storage::ScratchFolder;

TEST_F(EngineStores, FindsEveryStoreOfEverySiteWithItsOrigin) {
  const std::string notes = origin_bytes("https", "notes.example", std::nullopt);
  const fs::path site = root / "storage" / "TOP" / "SITE";
  const fs::path framed = root / "storage" / "TOP" / "FRAME";
  const fs::path unknown = root / "storage" / "OTHER" / "OTHER";
  write_file(root / "cookies.sqlite", "");
  write_file(site / "origin", notes + notes);
  write_file(site / "IndexedDB" / "B" / "IndexedDB.sqlite3", "");
  write_file(site / "IndexedDB" / "A" / "IndexedDB.sqlite3", "");
  write_file(site / "LocalStorage" / "localstorage.sqlite3", "");
  write_file(framed / "origin", notes + origin_bytes("https", "embed.example", std::nullopt));
  write_file(framed / "LocalStorage" / "localstorage.sqlite3", "");
  write_file(unknown / "origin", "garbage");
  write_file(unknown / "IndexedDB" / "C" / "IndexedDB.sqlite3", "");
  // Not the engine's store: a database of another name. A folder in a store's place is one
  // the engine cannot use, found to be set aside.
  write_file(site / "IndexedDB" / "A" / "notes.sqlite3", "");
  fs::create_directories(site / "IndexedDB" / "D" / "IndexedDB.sqlite3");
  write_file(root / "storage" / "salt", "12345678");

  struct Found {
    StoreKind kind;
    fs::path database;
    std::string origin;
    bool operator==(const Found&) const = default;
  };
  std::vector<Found> found;
  for (const EngineStore& store : webkit_engine_stores(root)) {
    found.push_back({store.kind, store.database, store.origin});
  }
  const std::vector<Found> expected = {
      {StoreKind::Cookies, root / "cookies.sqlite", ""},
      {StoreKind::IndexedDb, unknown / "IndexedDB" / "C" / "IndexedDB.sqlite3", ""},
      {StoreKind::LocalStorage, framed / "LocalStorage" / "localstorage.sqlite3",
       "https://embed.example"},
      {StoreKind::IndexedDb, site / "IndexedDB" / "A" / "IndexedDB.sqlite3",
       "https://notes.example"},
      {StoreKind::IndexedDb, site / "IndexedDB" / "B" / "IndexedDB.sqlite3",
       "https://notes.example"},
      {StoreKind::IndexedDb, site / "IndexedDB" / "D" / "IndexedDB.sqlite3",
       "https://notes.example"},
      {StoreKind::LocalStorage, site / "LocalStorage" / "localstorage.sqlite3",
       "https://notes.example"},
  };
  EXPECT_TRUE(found == expected);
}

TEST_F(EngineStores, AFolderWithNothingYetHasNoStores) {
  EXPECT_TRUE(webkit_engine_stores(root).empty());
  EXPECT_TRUE(webkit_engine_stores(root / "missing").empty());
}

}  // namespace
}  // namespace quillmere::platform::gtk
