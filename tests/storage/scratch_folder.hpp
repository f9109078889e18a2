// A fresh folder under the temporary directory for each test, removed after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "text/read_file.hpp"

namespace quillmere::storage {

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "storage-XXXXXX").string();
    // mkdtemp() writes the final name over the X's, so it needs the string's own buffer, and
    // `root` is set only afterwards. If it fails, `root` stays empty and TearDown has nothing to
    // remove.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  static void write_file(const std::filesystem::path& path, const std::string& bytes) {
    // An ofstream makes no folders, so the parents have to exist first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read_file(const std::filesystem::path& path) {
    // An unreadable file looks the same as an empty one here.
    return text::read_file(path).value_or("");
  }

  std::filesystem::path root;
};

}  // namespace quillmere::storage
