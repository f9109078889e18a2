#include "storage/data_folder_check.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "scratch_folder.hpp"

namespace quillmere::storage {
namespace {

namespace fs = std::filesystem;

using DataFolderCheck = ScratchFolder;

TEST_F(DataFolderCheck, AMissingFolderIsCreatedWithItsParents) {
  const fs::path folder = root / "share" / "quillmere";
  EXPECT_FALSE(check_data_folder(folder).has_value());
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(DataFolderCheck, AnExistingFolderIsLeftAsItIs) {
  const fs::path folder = root / "quillmere";
  fs::create_directory(folder);
  write_file(folder / "cookies.sqlite", "kept");
  EXPECT_FALSE(check_data_folder(folder).has_value());
  // One entry, the file put there above: however the check finds out that it can write, it leaves
  // nothing behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DataFolderCheck, AFileInTheWayIsReportedAndKept) {
  const fs::path folder = root / "quillmere";
  write_file(folder, "the user's");
  const auto problem = check_data_folder(folder);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->folder, folder);
  EXPECT_EQ(problem->reason.english(), "It is a file, not a folder.");
  std::ifstream kept(folder);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's");
}

TEST_F(DataFolderCheck, AFolderThatCannotBeCreatedIsReported) {
  write_file(root / "share", "");
  const auto problem = check_data_folder(root / "share" / "quillmere");
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->reason.english(), "It cannot be created: Not a directory.");
  EXPECT_TRUE(fs::is_regular_file(root / "share"));
}

TEST_F(DataFolderCheck, AFolderThatCannotBeWrittenIsReported) {
  // Root writes anywhere whatever the mode bits say; a read-only file system
  // is the case left for it, tested with the whole program.
  if (geteuid() == 0) GTEST_SKIP() << "root is not held back by permissions";
  const fs::path folder = root / "quillmere";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const auto problem = check_data_folder(folder);
  fs::permissions(folder, fs::perms::owner_all);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->reason.english(), "It cannot be written to: permission denied.");
}

}  // namespace
}  // namespace quillmere::storage
