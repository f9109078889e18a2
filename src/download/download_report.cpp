/*
 * Words the reports for a download's stages and judges from byte counts whether a finished one is
 * whole. In each report the line's own wording stays English while title and body go through
 * translation, except a failure's reason, which is passed on as given. shortfall yields an
 * untranslated message, which cut_short_report then renders both in English and translated.
 */
#include "download/download_report.hpp"

#include <algorithm>
#include <cctype>

#include "text/translation.hpp"

namespace quillmere::download {

namespace {

std::string name_of(const std::filesystem::path& file) { return file.filename().string(); }

std::string capitalised(std::string_view text) {
  std::string sentence(text);
  if (!sentence.empty()) {
    // toupper is undefined for negative values other than EOF, so a byte above 0x7F is cast first.
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  }
  return sentence;
}

// HTTP's "no encoding"; its tokens are case-insensitive.
bool is_identity(std::string_view encoding) {
  constexpr std::string_view IDENTITY = "identity";
  // Both ends are given, so a length mismatch, such as an empty encoding, is unequal. Only the
  // first side is lowered: IDENTITY already is.
  return std::equal(
      encoding.begin(), encoding.end(), IDENTITY.begin(), IDENTITY.end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

DownloadReport started_report(const std::filesystem::path& file) {
  return {.line = "download started: " + file.string(),
          // TRANSLATORS: %s is a file's name, then its folder.
          .title = text::filled(_("Downloading %s"), {name_of(file)}),
          .body = text::filled(_("Into %s"), {file.parent_path().string()})};
}

DownloadReport failed_report(const std::filesystem::path& file, std::string_view reason) {
  const bool named = !file.empty();
  return {.line = "download failed: " + (named ? file.string() : "a download") + ": " +
                  std::string(reason),
          .title = named ? text::filled(_("Download failed: %s"), {name_of(file)})
                         : std::string(_("Download failed")),
          .body = std::string(reason)};
}

DownloadReport saved_report(const std::filesystem::path& file) {
  return {.line = "download saved: " + file.string(),
          .title = text::filled(_("Downloaded %s"), {name_of(file)}),
          .body = text::filled(_("In %s"), {file.parent_path().string()}),
          .offers_file = true};
}

std::optional<text::Message> shortfall(const Arrival& arrival) {
  // Tested first because the next check dereferences in_file.
  if (!arrival.in_file) return text::Message(N_("the file is no longer there"));
  if (*arrival.in_file < arrival.received) {
    // TRANSLATORS: %1$s and %2$s are numbers of bytes.
    return text::Message(N_("only %1$s of %2$s bytes reached the file"),
                         {std::to_string(*arrival.in_file), std::to_string(arrival.received)});
  }
  // An encoded response is not held to the announced lengths.
  if (arrival.content_encoding && !is_identity(*arrival.content_encoding)) return std::nullopt;
  // The larger announced length counts. With 1000 and none announced, 400 received is short; with
  // neither, promised is 0 and nothing falls below it.
  const std::uint64_t promised =
      std::max(arrival.content_length.value_or(0), arrival.expected.value_or(0));
  if (arrival.received < promised) {
    // TRANSLATORS: %1$s and %2$s are numbers of bytes.
    return text::Message(N_("only %1$s of %2$s bytes arrived"),
                         {std::to_string(arrival.received), std::to_string(promised)});
  }
  return std::nullopt;
}

DownloadReport cut_short_report(const std::filesystem::path& file, const text::Message& shortfall) {
  // Gives line and title; the English reason it puts in the body is replaced below.
  DownloadReport report = failed_report(file, shortfall.english());
  // TRANSLATORS: %s says what is missing, such as "only 10 of 20 bytes arrived".
  report.body =
      capitalised(text::filled(_("%s; the partial file was removed."), {shortfall.translated()}));
  return report;
}

}  // namespace quillmere::download
