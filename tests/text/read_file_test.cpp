/*
 * Checks that read_file() returns a file's bytes unchanged, or the system's error text when it
 * cannot read them.
 */
#include "text/read_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillmere::text {
namespace {

namespace fs = std::filesystem;

class ReadFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quillmere-read-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
    return root_ / name;
  }

  fs::path root_;
};

TEST_F(ReadFile, GivesTheBytesAsTheyStand) {
  // Empty, a NUL inside, and more than one read's worth.
  for (const std::string& bytes :
       {std::string(), std::string("a\0b\r\n", 5), std::string(10000, 'x') + "end"}) {
    // The name is the same each time; opening the stream empties the file first.
    EXPECT_EQ(read_file(write("file", bytes)), bytes);
  }
}

TEST_F(ReadFile, SaysWhyAFileCannotBeRead) {
  EXPECT_EQ(read_file(root_ / "missing"), std::unexpected("No such file or directory"));
  // On Linux a folder can be opened for reading and only the read itself fails, so errors of both
  // steps have to be reported.
  EXPECT_EQ(read_file(root_), std::unexpected("Is a directory"));
}

}  // namespace
}  // namespace quillmere::text
