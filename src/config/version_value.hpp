// The check of the package version: a Semantic Versioning 2.0.0 text, or the
// name of a JSON file whose "version" string is one.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::config {

// Turns the document's "version" text into the version's canonical text, or
// gives the error message.
using VersionCheck = std::function<std::expected<std::string, std::string>(std::string_view text)>;

// The file `text` names, if any: an existing entry, a relative name taken
// from `base` (the working directory when empty).
[[nodiscard]] std::optional<std::filesystem::path> version_file(
    std::string_view text, const std::filesystem::path& base = {});

// The document's rule: the version read from version_file(text, base) when
// there is one, otherwise `text` itself.
[[nodiscard]] std::expected<std::string, std::string> check_version_value(
    std::string_view text, const std::filesystem::path& base = {});

// check_version_value over `base`, as a VersionCheck.
VersionCheck document_version_rule(std::filesystem::path base = {});

}  // namespace quillmere::config
