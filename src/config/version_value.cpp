/*
 * Settles what the version text means and gives back the version in canonical form or an error
 * message. `version_file` first decides whether the text names an existing entry; if so, the
 * version comes from the JSON read there, otherwise the text itself must be the version. Both
 * paths end in `canonical_semver`, so the same rule applies wherever the version was found.
 */
#include "config/version_value.hpp"

#include <filesystem>
#include <system_error>

#include "config/json_tree.hpp"
#include "semver/semver.hpp"
#include "text/read_file.hpp"

namespace quillmere::config {
namespace {

constexpr std::string_view READ_FAILED = "failed to read version JSON file: ";

std::expected<std::string, std::string> canonical_semver(std::string_view text) {
  const auto version = semver::parse(text);
  if (!version) return std::unexpected(std::string("`package > version` must be a semver string"));
  return semver::to_string(*version);
}

// `name` as the document gives it, for the messages.
std::expected<std::string, std::string> version_from_file(const std::filesystem::path& path,
                                                          std::string_view name) {
  const auto content = text::read_file(path);
  if (!content) return std::unexpected(std::string(READ_FAILED) + content.error());
  const auto document = json::parse(*content);
  if (!document) {
    // The offset counts into the version file, not the configuration document, and the caller
    // receives only a string, so the position is written into the message here.
    const json::Position at = json::position_at(*content, document.error().offset);
    return std::unexpected(std::string(READ_FAILED) + document.error().message + " (line " +
                           std::to_string(at.line) + ", column " + std::to_string(at.column) + ")");
  }
  if (document->kind != json::Kind::Object) {
    return std::unexpected(std::string("`package > version` value is not a path to a JSON object"));
  }
  // The first "version" member decides the result, whether it succeeds or fails; other keys are
  // ignored.
  for (const json::Member& member : document->members) {
    if (member.key != "version") continue;
    if (member.value.kind != json::Kind::String) {
      return std::unexpected("`" + std::string(name) + " > version` must be a string");
    }
    return canonical_semver(member.value.string);
  }
  return std::unexpected(std::string("JSON must contain a `version` field"));
}

}  // namespace

std::optional<std::filesystem::path> version_file(std::string_view text,
                                                  const std::filesystem::path& base) {
  // Names with a NUL byte would be cut short by the operating system and name
  // some other entry, so they name none.
  if (text.empty() || text.find('\0') != std::string_view::npos) return std::nullopt;
  // An absolute `text` replaces `base`, and an empty `base` leaves `text` as it is. With base
  // "conf", the text "v.json" becomes "conf/v.json".
  std::filesystem::path path = base / std::filesystem::path(text);
  std::error_code error;
  // The overload with an error code does not throw on a failed lookup; it returns false, and the
  // text is then judged as a version.
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  return path;
}

std::expected<std::string, std::string> check_version_value(std::string_view text,
                                                            const std::filesystem::path& base) {
  // The file wins over the literal reading: "1.2.0" is opened as a file if an entry of that name
  // exists under `base`.
  if (const auto file = version_file(text, base)) return version_from_file(*file, text);
  return canonical_semver(text);
}

// The returned function holds its own copy of `base`, so it can outlive the caller's path.
VersionCheck document_version_rule(std::filesystem::path base) {
  return
      [base = std::move(base)](std::string_view text) { return check_version_value(text, base); };
}

}  // namespace quillmere::config
