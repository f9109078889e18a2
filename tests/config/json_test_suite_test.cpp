// The JSON reader against the JSONTestSuite parsing cases: y_ files must be
// accepted, n_ files rejected, i_ files may go either way but must not crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/json_tree.hpp"

namespace quillmere::config::json {
namespace {

const std::filesystem::path CASES =
    std::filesystem::path(QUILLMERE_SOURCE_DIR) / "tests/data/json/test_parsing";

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

TEST(JsonTestSuite, AcceptsYesRejectsNoSurvivesImplementationDefined) {
  ASSERT_TRUE(std::filesystem::is_directory(CASES)) << CASES;
  for (const auto& entry : std::filesystem::directory_iterator(CASES)) {
    const std::string name = entry.path().filename().string();
    const auto result = parse(read_bytes(entry.path()));
    if (name.starts_with("y_")) {
      EXPECT_TRUE(result) << name << ": " << result.error().message;
    } else if (name.starts_with("n_")) {
      EXPECT_FALSE(result) << name;
    }
  }
}

}  // namespace
}  // namespace quillmere::config::json
