#include "storage/own_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>

#include "scratch_folder.hpp"

namespace quillmere::storage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 2026-12-21 12:00:00 UTC.
constexpr std::chrono::system_clock::time_point NOON{std::chrono::seconds(1797854400)};
constexpr std::string_view OUTSIDE_TEXT = "root:x:0:0:root:x:x\n";

TEST(UtcStamp, IsIso8601BasicInUtc) {
  EXPECT_EQ(utc_stamp(NOON), "20261221T120000Z");
  EXPECT_EQ(utc_stamp(NOON + 59min + 59s + 999ms), "20261221T125959Z");
}

// A folder of the program's own beside a file outside it that nothing
// written in the folder may touch.
class OwnFiles : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    folder = root / "data";
    fs::create_directories(folder);
    outside = root / "passwd";
    write_file(outside, std::string(OUTSIDE_TEXT));
  }
  void TearDown() override {
    EXPECT_EQ(read_file(outside), OUTSIDE_TEXT);
    ScratchFolder::TearDown();
  }
  // Every entry of the folder and what it is: "file:TEXT", "link:TARGET" or "folder".
  std::map<std::string, std::string> entries() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename();
      if (entry.is_symlink()) {
        found[name] = "link:" + fs::read_symlink(entry.path()).string();
      } else if (entry.is_directory()) {
        found[name] = "folder";
      } else {
        found[name] = "file:" + read_file(entry.path());
      }
    }
    return found;
  }

  fs::path folder;
  fs::path outside;
};

TEST_F(OwnFiles, ReplacesTheWholeFileAndLeavesNothingElse) {
  ASSERT_TRUE(replace_file(folder / "answers", "first, and longer", NOON));
  const auto replaced = replace_file(folder / "answers", "second", NOON);
  ASSERT_TRUE(replaced) << replaced.error();
  EXPECT_TRUE(replaced->moved_aside.empty());
  EXPECT_EQ(entries(), (std::map<std::string, std::string>{{"answers", "file:second"}}));
  struct stat written;
  ASSERT_EQ(stat((folder / "answers").c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0600u);
}

// Links (to a file outside, dangling, to a folder) and folders planted at
// every name a write uses: none is written through, each is kept aside.
TEST_F(OwnFiles, NothingStandingAtANameIsWrittenThrough) {
  const std::string aside = ".in-the-way-20261221T120000Z";
  const auto plant_link = [&](const fs::path& target) {
    return [&, target](const fs::path& at) { fs::create_symlink(target, at); };
  };
  const auto plant_folder = [](const fs::path& at) { fs::create_directories(at / "inner"); };
  struct Planted {
    std::string name;
    std::function<void(const fs::path&)> plant;
    std::string standing;
  };
  const std::vector<Planted> cases = {
      {"answers.new", plant_link(outside), "link:" + outside.string()},
      {"answers", plant_link(outside), "link:" + outside.string()},
      {"answers.new", plant_link(root / "nowhere"), "link:" + (root / "nowhere").string()},
      {"answers", plant_link(root / "nowhere"), "link:" + (root / "nowhere").string()},
      {"answers", plant_link(root), "link:" + root.string()},
      {"answers.new", plant_folder, "folder"},
      {"answers", plant_folder, "folder"},
  };
  for (const auto& planted : cases) {
    SCOPED_TRACE(planted.name + " as " + planted.standing);
    fs::remove_all(folder);
    fs::create_directories(folder);
    planted.plant(folder / planted.name);

    const auto replaced = replace_file(folder / "answers", "mine", NOON);

    ASSERT_TRUE(replaced) << replaced.error();
    EXPECT_EQ(replaced->moved_aside, std::vector{folder / (planted.name + aside)});
    EXPECT_EQ(entries(), (std::map<std::string, std::string>{
                             {"answers", "file:mine"}, {planted.name + aside, planted.standing}}));
  }
}

TEST_F(OwnFiles, AFileLeftByAnUnfinishedWriteIsKeptAside) {
  write_file(folder / "answers.new", "half");
  ASSERT_TRUE(replace_file(folder / "answers", "whole", NOON));
  EXPECT_EQ(entries(), (std::map<std::string, std::string>{
                           {"answers", "file:whole"},
                           {"answers.new.in-the-way-20261221T120000Z", "file:half"}}));
}

TEST_F(OwnFiles, AFolderThatIsALinkIsNotWrittenIn) {
  const fs::path elsewhere = root / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_symlink(elsewhere, root / "linked");
  const auto replaced = replace_file(root / "linked" / "answers", "mine", NOON);
  ASSERT_FALSE(replaced);
  EXPECT_EQ(replaced.error(), "cannot write " + (root / "linked" / "answers").string() + ": " +
                                  (root / "linked").string() + " is a link, not a folder");
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(OwnFiles, AFailedWriteChangesNothing) {
  const auto replaced = replace_file(folder / "missing" / "answers", "mine", NOON);
  ASSERT_FALSE(replaced);
  EXPECT_NE(replaced.error().find("No such file or directory"), std::string::npos)
      << replaced.error();
  EXPECT_TRUE(entries().empty());
}

TEST_F(OwnFiles, MovingAsideMovesTheLinkNotItsTargetAndNeverReplaces) {
  fs::create_symlink(outside, folder / "cookies.sqlite");
  write_file(folder / "cookies.sqlite.damaged-20261221T120000Z", "earlier");
  const auto moved = move_aside(folder / "cookies.sqlite", "damaged", NOON);
  ASSERT_TRUE(moved) << moved.error();
  EXPECT_EQ(*moved, folder / "cookies.sqlite.damaged-20261221T120000Z-2");
  EXPECT_EQ(entries(),
            (std::map<std::string, std::string>{
                {"cookies.sqlite.damaged-20261221T120000Z", "file:earlier"},
                {"cookies.sqlite.damaged-20261221T120000Z-2", "link:" + outside.string()}}));
}

TEST_F(OwnFiles, RenamingNeverReplacesAndFreeNamesHeedEverySuffix) {
  auto opened = OwnFolder::open(folder);
  ASSERT_TRUE(opened) << opened.error();
  write_file(folder / "a", "a");
  fs::create_symlink(outside, folder / "b");
  const auto renamed = opened->rename_to_free("a", "b");
  ASSERT_FALSE(renamed);
  EXPECT_EQ(renamed.error(), "File exists");
  EXPECT_EQ(opened->entry("a"), OwnFolder::Entry::RegularFile);
  EXPECT_EQ(opened->entry("b"), OwnFolder::Entry::Other);
  EXPECT_EQ(opened->entry("c"), OwnFolder::Entry::Missing);

  write_file(folder / "db.x-wal", "");
  constexpr std::string_view SUFFIXES[] = {"", "-wal"};
  EXPECT_EQ(opened->free_name("db.x", SUFFIXES), "db.x-2");
  EXPECT_EQ(opened->free_name("db.x"), "db.x");
}

TEST_F(OwnFiles, ReadingStopsAtItsLimitAndNeverAtALinkAPipeOrAFolder) {
  write_file(folder / "long", "0123456789");
  const auto cut = read_own_file(folder / "long", 4);
  ASSERT_TRUE(cut && *cut) << cut.error();
  EXPECT_EQ((*cut)->bytes, "0123");
  EXPECT_EQ((*cut)->size, 10u);
  EXPECT_TRUE((*cut)->cut());
  const auto whole = read_own_file(folder / "long", 10);
  ASSERT_TRUE(whole && *whole);
  EXPECT_FALSE((*whole)->cut());
  EXPECT_EQ(read_own_file(folder / "missing", 4), std::nullopt);

  fs::create_symlink(outside, folder / "link");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  fs::create_directories(folder / "folder");
  EXPECT_EQ(read_own_file(folder / "link", 4).error(),
            (folder / "link").string() + " is a link, not a file");
  EXPECT_EQ(read_own_file(folder / "pipe", 4).error(),
            (folder / "pipe").string() + " is not a file");
  EXPECT_EQ(read_own_file(folder / "folder", 4).error(),
            (folder / "folder").string() + " is not a file");
}

}  // namespace
}  // namespace quillmere::storage
