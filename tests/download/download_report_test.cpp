#include "download/download_report.hpp"

#include <gtest/gtest.h>

namespace quillmere::download {
namespace {

TEST(DownloadReport, SaysWhatHappenedToWhichFile) {
  const std::filesystem::path file = "Downloads/report (1).csv";
  const DownloadReport started = started_report(file);
  EXPECT_EQ(started.line, "download started: Downloads/report (1).csv");
  EXPECT_EQ(started.title, "Downloading report (1).csv");
  EXPECT_EQ(started.body, "Into Downloads");
  EXPECT_FALSE(started.offers_file);

  const DownloadReport saved = saved_report(file);
  EXPECT_EQ(saved.line, "download saved: Downloads/report (1).csv");
  EXPECT_EQ(saved.title, "Downloaded report (1).csv");
  EXPECT_EQ(saved.body, "In Downloads");
  EXPECT_TRUE(saved.offers_file);

  const DownloadReport failed = failed_report(file, "Connection terminated unexpectedly");
  EXPECT_EQ(failed.line,
            "download failed: Downloads/report (1).csv: Connection terminated unexpectedly");
  EXPECT_EQ(failed.title, "Download failed: report (1).csv");
  EXPECT_EQ(failed.body, "Connection terminated unexpectedly");
  EXPECT_FALSE(failed.offers_file);

  const DownloadReport unnamed = failed_report({}, "Not Found");
  EXPECT_EQ(unnamed.line, "download failed: a download: Not Found");
  EXPECT_EQ(unnamed.title, "Download failed");

  const DownloadReport cut =
      cut_short_report(file, text::Message("only %1$s of %2$s bytes arrived", {"1000", "1000000"}));
  EXPECT_EQ(cut.line,
            "download failed: Downloads/report (1).csv: only 1000 of 1000000 bytes arrived");
  EXPECT_EQ(cut.title, "Download failed: report (1).csv");
  EXPECT_EQ(cut.body, "Only 1000 of 1000000 bytes arrived; the partial file was removed.");
  EXPECT_FALSE(cut.offers_file);
}

TEST(DownloadShortfall, AShorterFileThanPromisedIsNotWhole) {
  struct Case {
    const char* what;
    Arrival arrival;
    std::optional<std::string> shortfall;
  };
  const std::vector<Case> cases = {
      {"as promised",
       {.in_file = 1000, .received = 1000, .content_length = 1000, .expected = 1000},
       std::nullopt},
      {"no promise", {.in_file = 5, .received = 5}, std::nullopt},
      {"an empty file, promised empty",
       {.in_file = 0, .received = 0, .content_length = 0},
       std::nullopt},
      {"more than promised", {.in_file = 12, .received = 12, .content_length = 10}, std::nullopt},
      {"a server that ends early",
       {.in_file = 1000, .received = 1000, .content_length = 1000000, .expected = 1000000},
       "only 1000 of 1000000 bytes arrived"},
      {"the engine's expected length alone",
       {.in_file = 10, .received = 10, .expected = 20},
       "only 10 of 20 bytes arrived"},
      {"the header alone",
       {.in_file = 10, .received = 10, .content_length = 20},
       "only 10 of 20 bytes arrived"},
      {"compressed: lengths count encoded bytes",
       {.in_file = 990, .received = 990, .content_length = 1000, .content_encoding = "gzip"},
       std::nullopt},
      {"an identity encoding is none",
       {.in_file = 990, .received = 990, .content_length = 1000, .content_encoding = "Identity"},
       "only 990 of 1000 bytes arrived"},
      {"less in the file than the engine received",
       {.in_file = 400, .received = 1000, .content_length = 1000},
       "only 400 of 1000 bytes reached the file"},
      {"the file gone", {.received = 1000}, "the file is no longer there"},
  };
  for (const Case& each : cases) {
    const auto found = shortfall(each.arrival);
    EXPECT_EQ(found ? std::optional(found->english()) : std::nullopt, each.shortfall) << each.what;
  }
}

}  // namespace
}  // namespace quillmere::download
