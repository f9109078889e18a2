#include "config/version_value.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/parse_config.hpp"
#include "quillmere/assets.hpp"

namespace quillmere::config {
namespace {

TEST(VersionValue, SemverTextsWithoutAFileOfThatName) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"1.0.0", "1.0.0"},  {"0.1.2-alpha.1+linux", "0.1.2-alpha.1+linux"},
      {"1.0", nullptr},    {"", nullptr},
      {"01.0.0", nullptr}, {"1.0.0 ", nullptr},
  };
  for (const auto& c : cases) {
    const auto version = check_version_value(c.text);
    if (c.result) {
      EXPECT_EQ(version, c.result) << c.text;
    } else {
      EXPECT_EQ(version.error(), "`package > version` must be a semver string") << c.text;
    }
  }
}

// Runs each test in a fresh, empty working directory.
class VersionFile : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    directory_ = std::filesystem::temp_directory_path() /
                 ("quillmere-version-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
    std::filesystem::current_path(directory_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }
  static void write(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
};

TEST_F(VersionFile, ReadsTheVersionFromAJsonFile) {
  const struct {
    std::string content;
    std::string result;  // the canonical version or the error message
  } cases[] = {
      {R"({"name": "app", "version": "2.0.0-beta.3"})", "2.0.0-beta.3"},
      {"[\"1.0.0\"]", "`package > version` value is not a path to a JSON object"},
      {"\"2.0.0\"", "`package > version` value is not a path to a JSON object"},
      {R"({"name": "app"})", "JSON must contain a `version` field"},
      {R"({"version": 2})", "`release.json > version` must be a string"},
      {R"({"version": "2.0"})", "`package > version` must be a semver string"},
      {"{\"version\": ", "failed to read version JSON file: Invalid value. (line 1, column 13)"},
      {"", "failed to read version JSON file: The document is empty. (line 1, column 1)"},
  };
  for (const auto& c : cases) {
    write("release.json", c.content);
    const auto version = check_version_value("release.json");
    EXPECT_EQ(version ? *version : version.error(), c.result) << c.content;
  }
}

TEST_F(VersionFile, AbsolutePathsAreLookedUpToo) {
  write("release.json", R"({"version": "3.1.4"})");
  EXPECT_EQ(check_version_value((std::filesystem::current_path() / "release.json").string()),
            "3.1.4");
}

TEST_F(VersionFile, DirectoryIsAReadFailure) {
  std::filesystem::create_directory("1.0.0");
  EXPECT_EQ(check_version_value("1.0.0").error(),
            "failed to read version JSON file: Is a directory");
}

TEST_F(VersionFile, NulInTheTextNamesNoFile) {
  write("1.0.0", "[]");
  EXPECT_EQ(check_version_value(std::string("1.0.0\0x", 7)).error(),
            "`package > version` must be a semver string");
}

TEST_F(VersionFile, EmbeddedDocumentFailsBesideAFileNamedItsVersion) {
  write("1.0.0", "[1, 2]");
  const auto config = parse_config(assets::EMBEDDED_CONFIG);
  ASSERT_FALSE(config);
  EXPECT_EQ(config.error().message, "`package > version` value is not a path to a JSON object");
  EXPECT_EQ(config.error().line, 4u);
  EXPECT_EQ(config.error().column, 16u);
}

}  // namespace
}  // namespace quillmere::config
