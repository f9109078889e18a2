// An empty folder of the test's own, gone after it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace quillmere::testing_support {

class ScratchFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(testing::TempDir()) /
              testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

}  // namespace quillmere::testing_support
