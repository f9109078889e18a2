#include "download/download_name.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "scratch_folder_test.hpp"

namespace quillmere::download {
namespace {

struct NameCase {
  const char* suggested;
  const char* saved;
};

class SafeFileName : public testing::TestWithParam<NameCase> {};

TEST_P(SafeFileName, KeepsTheNameInsideTheFolderAndVisible) {
  EXPECT_EQ(safe_file_name(GetParam().suggested), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Suggestions, SafeFileName,
    testing::Values(NameCase{"notes.txt", "notes.txt"}, NameCase{"../../.bashrc", "_.._.bashrc"},
                    NameCase{"..", "download"}, NameCase{".hidden", "hidden"},
                    NameCase{" . .profile", "profile"}, NameCase{"a/b\\c.txt", "a_b_c.txt"},
                    NameCase{"", "download"}, NameCase{"   ", "download"},
                    NameCase{"report.pdf. ", "report.pdf"},
                    NameCase{"line\nbreak\t\x7f.txt", "linebreak.txt"},
                    // U+0085, a C1 control, goes; U+00E9 stays.
                    NameCase{"caf\xc3\xa9\xc2\x85.txt", "caf\xc3\xa9.txt"},
                    // An overlong "/", a lone continuation byte and a surrogate go.
                    NameCase{"a\xc0\xafz\x80\xed\xa0\x80.txt", "az.txt"},
                    NameCase{"\xf0\x9f\x93\x9d notes.md", "\xf0\x9f\x93\x9d notes.md"}));

TEST(SafeFileName, CutsALongNameAtACharacterAndKeepsItsExtension) {
  std::string long_name;
  for (int i = 0; i < 200; ++i) long_name += "\xc3\xa9";  // 400 bytes
  const std::string saved = safe_file_name(long_name + ".tar.gz");
  EXPECT_LE(saved.size(), MAX_FILE_NAME_BYTES);
  EXPECT_TRUE(saved.ends_with("\xc3\xa9.tar.gz")) << saved;
}

TEST(NumberedFileName, GoesBeforeTheExtension) {
  EXPECT_EQ(numbered_file_name("notes.txt", 1), "notes (1).txt");
  EXPECT_EQ(numbered_file_name("backup.tar.gz", 2), "backup (2).tar.gz");
  EXPECT_EQ(numbered_file_name("README", 3), "README (3)");
  EXPECT_EQ(numbered_file_name("v1.2.pdf", 12), "v1.2 (12).pdf");
  const std::string longest(MAX_FILE_NAME_BYTES - 4, 'x');
  const std::string numbered = numbered_file_name(longest + ".txt", 7);
  EXPECT_EQ(numbered.size(), MAX_FILE_NAME_BYTES);
  EXPECT_TRUE(numbered.ends_with("x (7).txt")) << numbered;
}

class FreeDownloadPath : public testing_support::ScratchFolderTest {
 protected:
  void touch(const char* name) { std::ofstream(folder_ / name) << "kept"; }
};

TEST_F(FreeDownloadPath, NeverNamesAFileOrLinkThatIsThere) {
  EXPECT_EQ(free_download_path(folder_, "notes.txt"), folder_ / "notes.txt");
  touch("notes.txt");
  touch("notes (1).txt");
  std::filesystem::create_symlink(folder_ / "nowhere", folder_ / "notes (2).txt");
  EXPECT_EQ(free_download_path(folder_, "notes.txt"), folder_ / "notes (3).txt");
  EXPECT_EQ(free_download_path(folder_, "../notes.txt"), folder_ / "_notes.txt");
}

}  // namespace
}  // namespace quillmere::download
