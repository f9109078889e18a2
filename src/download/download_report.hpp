// What the user is told of a download, and whether one the engine says has
// finished is whole. The backend saves the bytes and says how many came;
// these decide the rest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "text/translation.hpp"

namespace quillmere::download {

// A line for standard error and a desktop notice, together.
struct DownloadReport {
  std::string line;
  std::string title;
  std::string body;
  // The notice offers OPEN_LABEL and SHOW_IN_FOLDER_LABEL for the file.
  bool offers_file = false;
};

// Marked here, translated where they are shown.
inline constexpr const char* OPEN_LABEL = N_("Open");
inline constexpr const char* SHOW_IN_FOLDER_LABEL = N_("Show in folder");

DownloadReport started_report(const std::filesystem::path& file);
// `file` is empty when it failed before it had one; `reason` is the
// engine's, in its words.
DownloadReport failed_report(const std::filesystem::path& file, std::string_view reason);
DownloadReport saved_report(const std::filesystem::path& file);

// What came of a download the engine says has finished.
struct Arrival {
  // Bytes in the file; nothing when no file is there.
  std::optional<std::uint64_t> in_file = std::nullopt;
  // Bytes the engine counts as received.
  std::uint64_t received = 0;
  // The response's Content-Length, when it gave one.
  std::optional<std::uint64_t> content_length = std::nullopt;
  // The engine's expected length of the response, when it knows one.
  std::optional<std::uint64_t> expected = std::nullopt;
  // The response's Content-Encoding, when it gave one: gzip, br… make the
  // lengths above count encoded bytes, while the file holds them decoded.
  std::optional<std::string> content_encoding = std::nullopt;
};

// Why the download is not whole ("only 1000 of 1000000 bytes arrived"), or
// nothing when it is. A server that closes the connection before the
// length it announced ends a download the engine may take for finished.
std::optional<text::Message> shortfall(const Arrival& arrival);

// For a download that finished short: failed, and what came of it removed.
DownloadReport cut_short_report(const std::filesystem::path& file, const text::Message& shortfall);

}  // namespace quillmere::download
