/*
 * Builds real SQLite databases and odd file system entries in a scratch folder, runs
 * set_aside_damaged_stores on them and compares what is on disk afterwards with what was there
 * before. A damaged store should be renamed with a time stamp, together with its journal or log,
 * while an intact one stays as it was. The time is passed in as NOON, so the new names are known
 * in advance. Most tests take their list of stores from the fixture, which reports only those
 * present on disk.
 */
#include "storage/damaged_stores.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "scratch_folder.hpp"
#include "test_database.hpp"

namespace quillmere::storage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 2026-12-21 12:00:00 UTC.
const std::chrono::system_clock::time_point NOON{std::chrono::seconds(1'797'854'400)};

// The fixture holds the paths of one cookie database and one site's two stores, all below root.
// Tests create only the ones they need.
class DamagedStores : public ScratchFolder {
 protected:
  // Every file under the root with its bytes.
  std::map<fs::path, std::string> files() const {
    // Keys are relative to root and values are whole contents, so comparing two of these maps
    // detects a file that was moved, changed, added or lost. Folders do not appear in it.
    std::map<fs::path, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file())
        found[fs::relative(entry.path(), root)] = read_file(entry.path());
    }
    return found;
  }

  // files(), less any empty log or shared-memory index that `expected` lacks:
  // any reader of a database in WAL mode (the check, as the engine) creates
  // them when they are missing, and they hold nothing of the store.
  std::map<fs::path, std::string> files_kept(
      const std::map<fs::path, std::string>& expected) const {
    auto found = files();
    // A log with bytes in it is never dropped, so an unexpected one still fails the comparison. A
    // file that is in `expected` is kept even when it is empty.
    std::erase_if(found, [&](const auto& file) {
      const std::string name = file.first.string();
      const bool made_by_reader =
          name.ends_with("-shm") || (name.ends_with("-wal") && file.second.empty());
      return made_by_reader && !expected.contains(file.first);
    });
    return found;
  }

  fs::path site() const { return root / "storage" / "TOP" / "SITE"; }
  fs::path indexeddb() const { return site() / "IndexedDB" / "NOTES" / "IndexedDB.sqlite3"; }
  fs::path local_storage() const { return site() / "LocalStorage" / "localstorage.sqlite3"; }

  // The fixture's stores, as a backend reports them: those at which
  // anything stands.
  std::vector<EngineStore> stores() const {
    std::vector<EngineStore> found;
    for (EngineStore store : {EngineStore{StoreKind::Cookies, root / "cookies.sqlite", ""},
                              EngineStore{StoreKind::IndexedDb, indexeddb(), ""},
                              EngineStore{StoreKind::LocalStorage, local_storage(), ""}}) {
      std::error_code error;
      // symlink_status looks at the link itself, so a link to a missing target still counts as
      // something standing there. The error is not examined: a path that cannot be looked at has a
      // type other than not_found and is reported.
      if (fs::symlink_status(store.database, error).type() != fs::file_type::not_found) {
        found.push_back(std::move(store));
      }
    }
    return found;
  }
};

TEST_F(DamagedStores, DamagedOnesMoveWithTheirCompanionsAndIntactOnesStay) {
  make_database(root / "cookies.sqlite");
  // 100 bytes is the length of the SQLite file header alone. The smallest page is 512 bytes, so
  // not even the first page is whole.
  fs::resize_file(root / "cookies.sqlite", 100);
  // Emptied at the end of a write: nothing to roll back.
  write_file(root / "cookies.sqlite-journal", "");
  make_database(indexeddb(), "wal");
  fs::resize_file(indexeddb(), 100);
  write_file(indexeddb().string() + "-wal", "a log");
  // This one is left intact, so it must be absent from the result and unchanged on disk.
  make_database(local_storage(), "wal");
  const auto before = files();

  const auto damaged = set_aside_damaged_stores(stores(), NOON);

  ASSERT_EQ(damaged.size(), 2u);
  EXPECT_EQ(damaged[0].store.kind, StoreKind::Cookies);
  EXPECT_EQ(damaged[0].damage, "database disk image is malformed");
  EXPECT_EQ(damaged[0].set_aside, root / "cookies.sqlite.damaged-20261221T120000Z");
  EXPECT_EQ(damaged[1].store.kind, StoreKind::IndexedDb);
  EXPECT_EQ(damaged[1].set_aside, fs::path(indexeddb().string() + ".damaged-20261221T120000Z"));

  auto expected = before;
  for (const auto& [from, to] : std::map<std::string, std::string>{
           {"cookies.sqlite", "cookies.sqlite.damaged-20261221T120000Z"},
           {"cookies.sqlite-journal", "cookies.sqlite.damaged-20261221T120000Z-journal"}}) {
    // extract takes the entry out under its old name and hands over its bytes for the new one. The
    // old name must be in the map, since an empty node has no mapped value.
    expected[to] = expected.extract(from).mapped();
  }
  const fs::path idb = fs::relative(indexeddb(), root);
  for (const char* companion : {"", "-wal"}) {
    auto moved = expected.extract(idb.string() + companion);
    // The stamp goes before the companion's suffix. SQLite finds a log by adding "-wal" to the
    // database's name, so the moved pair still belongs together.
    expected[idb.string() + ".damaged-20261221T120000Z" + companion] = moved.mapped();
  }
  EXPECT_EQ(files_kept(expected), expected);
}

TEST_F(DamagedStores, AnEarlierSetAsideIsNeverReplaced) {
  // Each run uses the same time, so the plain stamped name is free only in the first. Later runs
  // have to find a new name, ending in -2 and then -3.
  for (int run = 0; run < 3; ++run) {
    write_file(root / "cookies.sqlite", "damaged " + std::to_string(run) + std::string(100, 'x'));
    ASSERT_EQ(set_aside_damaged_stores(stores(), NOON).size(), 1u);
  }
  // Three files mean that no copy was overwritten and that nothing is left under the original
  // name.
  EXPECT_EQ(files().size(), 3u);
  EXPECT_EQ(read_file(root / "cookies.sqlite.damaged-20261221T120000Z").substr(0, 9), "damaged 0");
  EXPECT_EQ(read_file(root / "cookies.sqlite.damaged-20261221T120000Z-2").substr(0, 9),
            "damaged 1");
  EXPECT_EQ(read_file(root / "cookies.sqlite.damaged-20261221T120000Z-3").substr(0, 9),
            "damaged 2");
}

TEST_F(DamagedStores, AFolderLinkOrPipeWhereAStoreShouldBeIsSetAside) {
  const fs::path outside = root / "outside.sqlite";
  make_database(outside);
  // Kept to show at the end that neither checking nor moving the links wrote to the file they
  // point to.
  const std::string outside_bytes = read_file(outside);
  fs::create_directories(root / "data" / "cookies.sqlite" / "inner");
  const fs::path site = root / "data" / "storage" / "TOP" / "SITE";
  fs::create_directories(site / "IndexedDB" / "NOTES");
  fs::create_symlink(outside, site / "IndexedDB" / "NOTES" / "IndexedDB.sqlite3");
  fs::create_directories(site / "LocalStorage");
  // Opening a pipe for reading normally waits for a writer, and none comes here. The kind of file
  // therefore has to be found out before anything opens it.
  ASSERT_EQ(mkfifo((site / "LocalStorage" / "localstorage.sqlite3").c_str(), 0600), 0);
  // An intact database whose log is a link SQLite would write through.
  const fs::path other_site = root / "data" / "storage" / "TOP" / "OTHER";
  // The database itself is sound here. The linked log alone is reason enough to set the store
  // aside.
  make_database(other_site / "LocalStorage" / "localstorage.sqlite3");
  fs::create_symlink(outside, other_site / "LocalStorage" / "localstorage.sqlite3-wal");

  const std::vector<EngineStore> found = {
      {StoreKind::Cookies, root / "data" / "cookies.sqlite", ""},
      {StoreKind::LocalStorage, other_site / "LocalStorage" / "localstorage.sqlite3", ""},
      {StoreKind::IndexedDb, site / "IndexedDB" / "NOTES" / "IndexedDB.sqlite3", ""},
      {StoreKind::LocalStorage, site / "LocalStorage" / "localstorage.sqlite3", ""}};

  auto damaged = set_aside_damaged_stores(found, NOON);

  ASSERT_EQ(damaged.size(), 4u);
  // The cookies first, then the sites in order.
  EXPECT_EQ(damaged[1].store.database, other_site / "LocalStorage" / "localstorage.sqlite3");
  EXPECT_EQ(damaged[1].damage, "its localstorage.sqlite3-wal is a link, not a file");
  EXPECT_TRUE(fs::is_symlink(other_site / "LocalStorage" /
                             ("localstorage.sqlite3.damaged-20261221T120000Z-wal")));
  // With the linked log checked, its entry is removed, so that indexes 0, 1 and 2 below are the
  // folder, the link and the pipe.
  damaged.erase(damaged.begin() + 1);
  const std::string aside = ".damaged-20261221T120000Z";
  EXPECT_EQ(damaged[0].damage, "it is a folder, not a file");
  EXPECT_EQ(damaged[0].set_aside, root / "data" / ("cookies.sqlite" + aside));
  EXPECT_TRUE(fs::is_directory(root / "data" / ("cookies.sqlite" + aside) / "inner"));
  EXPECT_EQ(damaged[1].damage, "it is a link, not a file");
  // The link itself was renamed, not its target, so it still points to the outside file.
  EXPECT_EQ(fs::read_symlink(site / "IndexedDB" / "NOTES" / ("IndexedDB.sqlite3" + aside)),
            outside);
  EXPECT_EQ(damaged[2].damage, "it is not a file");
  EXPECT_TRUE(fs::is_fifo(site / "LocalStorage" / ("localstorage.sqlite3" + aside)));
  // Once set aside, nothing stands at their names.
  for (const EngineStore& store : found)
    EXPECT_FALSE(fs::exists(fs::symlink_status(store.database)));
  EXPECT_EQ(read_file(outside), outside_bytes);
}

// The kernel refuses to rename an immutable file, even for root; setting the
// flag needs root and a file system that has it.
bool make_immutable(const fs::path& path, bool immutable) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The current flags are read first, so that setting or clearing this one leaves the others
  // alone. If reading fails, the write is skipped and the result is false.
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
}

TEST_F(DamagedStores, AStoreThatCannotBeMovedKeepsItsCompanionsBesideIt) {
  make_database(indexeddb(), "wal");
  fs::resize_file(indexeddb(), 100);
  write_file(indexeddb().string() + "-wal", "a log");
  const auto before = files();
  // Without root or a suitable file system, the failure cannot be brought about, so the test is
  // skipped rather than passed.
  if (!make_immutable(indexeddb(), true)) {
    GTEST_SKIP() << "cannot make a file immutable here (root and ext4 or the like are needed)";
  }
  const auto damaged = set_aside_damaged_stores(stores(), NOON);
  // The flag is cleared before the assertions, because a failed ASSERT leaves the test at once and
  // an immutable file cannot be deleted during clean-up.
  make_immutable(indexeddb(), false);

  ASSERT_EQ(damaged.size(), 1u);
  // set_aside holds either the new path or the reason for the failure. The reason may be read only
  // when there is no path.
  ASSERT_FALSE(damaged[0].set_aside.has_value());
  EXPECT_EQ(damaged[0].set_aside.error(), "Operation not permitted");
  // The log must still be beside its database under its old name. Moving it alone would part the
  // database from the changes recorded in the log.
  EXPECT_EQ(files_kept(before), before);
}

}  // namespace
}  // namespace quillmere::storage
