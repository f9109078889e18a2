/*
 * Tests check_database(), which reads an SQLite file and calls it Intact, Damaged, or Unknown when
 * it cannot tell, with SQLite's own message as the detail. The first test goes through a table of
 * files in different states. The other two keep a second connection open, to see that the check
 * leaves a live database alone and how long it puts up with a lock.
 */
#include "storage/database_check.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "scratch_folder.hpp"
#include "test_database.hpp"

namespace quillmere::storage {
namespace {

namespace fs = std::filesystem;
using Verdict = DatabaseCheck::Verdict;

using DatabaseCheckTest = ScratchFolder;

TEST_F(DatabaseCheckTest, DamageIsToldFromWhatCannotBeKnownAndFromIntactFiles) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    Verdict verdict;
    const char* detail;
  };
  const Case cases[] = {
      {"an intact database", [](const fs::path& p) { make_database(p); }, Verdict::Intact, ""},
      {"an intact database in WAL mode", [](const fs::path& p) { make_database(p, "wal"); },
       Verdict::Intact, ""},
      // SQLite takes an empty file for a new database, and so does the engine.
      {"an empty file", [](const fs::path& p) { write_file(p, ""); }, Verdict::Intact, ""},
      {"a database cut short by a power cut",
       [](const fs::path& p) {
         make_database(p);
         fs::resize_file(p, 100);
       },
       Verdict::Damaged, "database disk image is malformed"},
      {"a database cut in the middle",
       [](const fs::path& p) {
         make_database(p);
         // The header still records the full number of pages, so the file is shorter than it says
         // it is.
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       Verdict::Damaged, "database disk image is malformed"},
      {"a file that is no database",
       [](const fs::path& p) { write_file(p, std::string(200, 'x')); }, Verdict::Damaged,
       "file is not a database"},
      // The engine rolls it back when it opens the database; reading alone cannot.
      {"a journal left to roll back",
       [](const fs::path& p) {
         make_database(p);
         write_file(p.string() + "-journal", "a journal");
       },
       Verdict::Unknown, "attempt to write a readonly database"},
      {"no file", [](const fs::path&) {}, Verdict::Unknown, "unable to open database file"},
  };
  for (const Case& c : cases) {
    // Each case has a folder of its own, so a journal or log of one case does not lie beside the
    // database of another. The folder exists even when the case makes no file.
    const fs::path database = root / c.what / "store.sqlite3";
    fs::create_directories(database.parent_path());
    c.make(database);
    const DatabaseCheck check = check_database(database);
    EXPECT_EQ(check.verdict, c.verdict) << c.what << ": " << check.detail;
    EXPECT_EQ(check.detail, c.detail) << c.what;
  }
}

TEST_F(DatabaseCheckTest, ADatabaseInUseElsewhereIsReadAsItIsAndLeftAlone) {
  const fs::path database = root / "IndexedDB.sqlite3";
  TestDatabase engine(database);
  engine.fill("wal");
  // The connection stays open on purpose: closing it would copy the log into the database and
  // remove it, and the row would no longer be in the log alone.
  engine.run("INSERT INTO Records VALUES ('still in the log', x'00')");
  ASSERT_TRUE(fs::exists(root / "IndexedDB.sqlite3-wal"));
  const std::string log = read_file(root / "IndexedDB.sqlite3-wal");
  const std::string main = read_file(database);
  EXPECT_EQ(check_database(database).verdict, Verdict::Intact);
  // Equal bytes in both files show that the check did not move the log's content into the
  // database.
  EXPECT_EQ(read_file(root / "IndexedDB.sqlite3-wal"), log);
  EXPECT_EQ(read_file(database), main);
}

TEST_F(DatabaseCheckTest, AnotherProgramsWriteIsWaitedForAWhile) {
  const fs::path database = root / "cookies.sqlite";
  TestDatabase writer(database);
  writer.fill();

  writer.run("BEGIN EXCLUSIVE");
  // The lock goes after 100 ms, which is within the time the check is willing to wait, so the
  // verdict is Intact and not Unknown.
  std::thread finishes_soon([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    writer.run("COMMIT");
  });
  EXPECT_EQ(check_database(database).verdict, Verdict::Intact);
  // Joined before `writer` is used again, so the COMMIT is done and the two threads do not share
  // the connection at the same time.
  finishes_soon.join();

  // This time nobody commits during the check, so its patience runs out. A lock says nothing about
  // the content, hence Unknown and not Damaged.
  writer.run("BEGIN EXCLUSIVE");
  const DatabaseCheck held = check_database(database);
  EXPECT_EQ(held.verdict, Verdict::Unknown);
  EXPECT_EQ(held.detail, "database is locked");
  writer.run("COMMIT");
}

}  // namespace
}  // namespace quillmere::storage
