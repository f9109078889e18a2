#include "storage/free_space.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "scratch_folder.hpp"

namespace quillmere::storage {
namespace {

using FreeSpace = ScratchFolder;

TEST_F(FreeSpace, IsReportedBelowTheThresholdAlone) {
  const auto low = check_free_space(root, std::numeric_limits<std::uintmax_t>::max());
  ASSERT_TRUE(low.has_value());
  EXPECT_EQ(low->folder, root);
  EXPECT_GT(low->available, 0u);
  // The same file system with room to spare; not the exact figure, which
  // moves as other programs write.
  EXPECT_FALSE(check_free_space(root, low->available / 2).has_value());
  EXPECT_FALSE(check_free_space(root, 0).has_value());
}

TEST_F(FreeSpace, AFolderThatCannotBeAskedIsNoWarning) {
  EXPECT_FALSE(
      check_free_space(root / "missing", std::numeric_limits<std::uintmax_t>::max()).has_value());
}

}  // namespace
}  // namespace quillmere::storage
