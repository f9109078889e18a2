// The JSON reader against the JSONTestSuite parsing cases: y_ files must be
// accepted, n_ files rejected, i_ files may go either way but must not crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/json_tree.hpp"
#include "text/read_file.hpp"

namespace quillmere::config::json {
namespace {

const std::filesystem::path CASES =
    std::filesystem::path(QUILLMERE_SOURCE_DIR) / "tests/data/json/test_parsing";

TEST(JsonTestSuite, AcceptsYesRejectsNoSurvivesImplementationDefined) {
  ASSERT_TRUE(std::filesystem::is_directory(CASES)) << CASES;
  for (const auto& entry : std::filesystem::directory_iterator(CASES)) {
    const std::string name = entry.path().filename().string();
    const auto bytes = text::read_file(entry.path());
    ASSERT_TRUE(bytes) << name << ": " << bytes.error();
    const auto result = parse(*bytes);
    if (name.starts_with("y_")) {
      EXPECT_TRUE(result) << name << ": " << result.error().message;
    } else if (name.starts_with("n_")) {
      EXPECT_FALSE(result) << name;
    }
  }
}

}  // namespace
}  // namespace quillmere::config::json
