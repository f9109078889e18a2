/*
 * Checks that the answers given per site survive the way from memory to text to disk and back, and
 * what is kept when the file is damaged, a link or too large. The first tests use the text format
 * alone. The others work in a scratch folder: an object reads the file when it is constructed, set
 * writes it again, and a second object on the same path shows what was stored. Each object gets
 * the fixed time NOW, which makes the names of files kept aside predictable.
 */
#include "permissions/site_permissions.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scratch_folder_test.hpp"

namespace quillmere::permissions {
namespace {

// 2026-12-21 12:00:00 UTC.
constexpr std::chrono::system_clock::time_point NOW{std::chrono::seconds(1797854400)};

TEST(SiteDecisions, TextReadsBackAsTheSameDecisions) {
  const SiteDecisions decisions{{"https://notes.example.com", SiteDecision::Allow},
                                {"http://127.0.0.1:8080", SiteDecision::Deny}};
  const ParsedDecisions parsed = parse_site_decisions(site_decisions_text(decisions));
  EXPECT_EQ(parsed.decisions, decisions);
  EXPECT_FALSE(parsed.error);
}

TEST(SiteDecisions, ABadLineIsNamedAndTheOthersStillCount) {
  const ParsedDecisions parsed = parse_site_decisions(
      "# comment\n\nallow https://a.example\nmaybe https://b.example\ndeny https://c.example/x\n"
      "allow\ndeny https://d.example");
  EXPECT_EQ(parsed.decisions, (SiteDecisions{{"https://a.example", SiteDecision::Allow},
                                             {"https://d.example", SiteDecision::Deny}}));
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(parsed.error->line, 4u);
}

class SitePermissionsFile : public testing_support::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    file_ = folder_ / "permissions";
  }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path file_;
};

TEST_F(SitePermissionsFile, AnswersSurviveANewReadAndLeaveNoOtherFile) {
  {
    SitePermissions first(file_, NOW);
    EXPECT_EQ(first.problem(), "");
    EXPECT_FALSE(first.decision("https://a.example"));
    ASSERT_TRUE(first.set("https://a.example", SiteDecision::Allow));
    ASSERT_TRUE(first.set("https://b.example", SiteDecision::Deny));
    // A second answer for the same origin replaces the first.
    ASSERT_TRUE(first.set("https://b.example", SiteDecision::Allow));
  }
  const SitePermissions again(file_, NOW);
  EXPECT_EQ(again.decision("https://a.example"), SiteDecision::Allow);
  EXPECT_EQ(again.decision("https://b.example"), SiteDecision::Allow);
  // Just the permissions file may remain; a leftover from one of the three writes would raise the
  // count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(SitePermissionsFile, ADamagedFileIsKeptAsideAndItsGoodLinesCount) {
  const std::string damaged = "allow https://a.example\n\x01\x02garbage\n";
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the constructor reads it.
  std::ofstream(file_) << damaged;
  SitePermissions permissions(file_, NOW);
  EXPECT_NE(permissions.problem().find("line 2, is damaged"), std::string::npos)
      << permissions.problem();
  EXPECT_EQ(permissions.decision("https://a.example"), SiteDecision::Allow);
  const auto aside = folder_ / "permissions.damaged-20261221T120000Z";
  EXPECT_EQ(read(aside), damaged);
  // This writes the main file anew but must leave the copy alone. The good line from the damaged
  // file is written along with the new answer, which makes the two decisions read back below.
  ASSERT_TRUE(permissions.set("https://b.example", SiteDecision::Deny));
  EXPECT_EQ(read(aside), damaged);
  EXPECT_EQ(SitePermissions(file_, NOW).decisions().size(), 2u);
}

TEST_F(SitePermissionsFile, ALinkIsNeitherReadNorWrittenThroughAndIsKeptAside) {
  const auto outside = folder_ / "outside";
  std::ofstream(outside) << "allow https://elsewhere.example\n";
  std::filesystem::create_directories(folder_ / "data");
  const auto file = folder_ / "data" / "permissions";
  std::filesystem::create_symlink(outside, file);
  // The second link lies where a write puts its .new file, so a write that followed either link
  // would change the file outside.
  std::filesystem::create_symlink(outside, folder_ / "data" / "permissions.new");

  SitePermissions permissions(file, NOW);
  EXPECT_EQ(permissions.problem(),
            file.string() + " is a link, not a file; its answers are not read.");
  EXPECT_TRUE(permissions.decisions().empty());
  const auto written = permissions.set("https://a.example", SiteDecision::Allow);
  // The outer value says that the write worked, the inner one that there is something to tell: a
  // file in the way was moved.
  ASSERT_TRUE(written) << written.error();
  ASSERT_TRUE(*written);
  EXPECT_NE((*written)->find("is kept as " + file.string() + ".new.in-the-way-"), std::string::npos)
      << **written;

  EXPECT_EQ(read(outside), "allow https://elsewhere.example\n");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(SitePermissions(file, NOW).decisions(),
            (SiteDecisions{{"https://a.example", SiteDecision::Allow}}));
}

TEST_F(SitePermissionsFile, AnOversizedFileIsReadToItsLimitAndKeptAsideWhole) {
  // Answers, a comment up to just short of the limit, an answer cut by it
  // and one beyond it.
  constexpr std::size_t LIMIT = std::size_t{1} << 20;
  std::string text = "deny https://first.example\nallow https://last-that-fits.example\n";
  // The two characters of "# ", LIMIT - 13 - text.size() times "x" and the newline bring the text
  // to LIMIT - 10 bytes. That leaves 10 bytes of the next line before the limit, "allow http",
  // which must not count as an answer.
  text += "# " + std::string(LIMIT - 10 - text.size() - 3, 'x') + "\n";
  text += "allow https://cut-in-half.example\nallow https://beyond.example\n";
  std::ofstream(file_, std::ios::binary) << text;

  SitePermissions permissions(file_, NOW);
  EXPECT_EQ(permissions.decisions(),
            (SiteDecisions{{"https://first.example", SiteDecision::Deny},
                           {"https://last-that-fits.example", SiteDecision::Allow}}));
  const auto aside = folder_ / "permissions.damaged-20261221T120000Z";
  EXPECT_EQ(permissions.problem(),
            file_.string() + " is larger than 1 MiB (" + std::to_string(text.size()) +
                " bytes); only the answers in its first 1 MiB count. It is kept as " +
                aside.string() + ".");
  EXPECT_EQ(read(aside), text);
  ASSERT_TRUE(permissions.set("https://a.example", SiteDecision::Allow));
  EXPECT_EQ(SitePermissions(file_, NOW).decisions().size(), 3u);
}

TEST_F(SitePermissionsFile, AFailedWriteKeepsTheAnswerForThisRun) {
  // The parent folder is not there, so the write fails, yet the answer must stay in memory.
  SitePermissions permissions(folder_ / "missing-folder" / "permissions", NOW);
  const auto written = permissions.set("https://a.example", SiteDecision::Allow);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("cannot write"), std::string::npos) << written.error();
  EXPECT_EQ(permissions.decision("https://a.example"), SiteDecision::Allow);
}

}  // namespace
}  // namespace quillmere::permissions
