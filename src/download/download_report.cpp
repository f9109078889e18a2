#include "download/download_report.hpp"

#include <algorithm>
#include <cctype>

namespace quillmere::download {

namespace {

std::string name_of(const std::filesystem::path& file) { return file.filename().string(); }

std::string capitalised(std::string_view text) {
  std::string sentence(text);
  if (!sentence.empty()) {
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  }
  return sentence;
}

std::string of(std::uint64_t part, std::uint64_t whole) {
  return "only " + std::to_string(part) + " of " + std::to_string(whole) + " bytes";
}

// HTTP's "no encoding"; its tokens are case-insensitive.
bool is_identity(std::string_view encoding) {
  constexpr std::string_view IDENTITY = "identity";
  return std::equal(
      encoding.begin(), encoding.end(), IDENTITY.begin(), IDENTITY.end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

DownloadReport started_report(const std::filesystem::path& file) {
  return {.line = "download started: " + file.string(),
          .title = "Downloading " + name_of(file),
          .body = "Into " + file.parent_path().string()};
}

DownloadReport failed_report(const std::filesystem::path& file, std::string_view reason) {
  const bool named = !file.empty();
  return {.line = "download failed: " + (named ? file.string() : "a download") + ": " +
                  std::string(reason),
          .title = named ? "Download failed: " + name_of(file) : "Download failed",
          .body = std::string(reason)};
}

DownloadReport saved_report(const std::filesystem::path& file) {
  return {.line = "download saved: " + file.string(),
          .title = "Downloaded " + name_of(file),
          .body = "In " + file.parent_path().string(),
          .offers_file = true};
}

std::optional<std::string> shortfall(const Arrival& arrival) {
  if (!arrival.in_file) return "the file is no longer there";
  if (*arrival.in_file < arrival.received) {
    return of(*arrival.in_file, arrival.received) + " reached the file";
  }
  if (arrival.content_encoding && !is_identity(*arrival.content_encoding)) return std::nullopt;
  const std::uint64_t promised =
      std::max(arrival.content_length.value_or(0), arrival.expected.value_or(0));
  if (arrival.received < promised) return of(arrival.received, promised) + " arrived";
  return std::nullopt;
}

DownloadReport cut_short_report(const std::filesystem::path& file, std::string_view shortfall) {
  DownloadReport report = failed_report(file, shortfall);
  report.body = capitalised(shortfall) + "; the partial file was removed.";
  return report;
}

}  // namespace quillmere::download
