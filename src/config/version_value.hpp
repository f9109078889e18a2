// The check of the package version: a Semantic Versioning 2.0.0 text, or the
// name of a JSON file (relative names from the working directory) whose
// "version" string is one.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace quillmere::config {

// The version's canonical text, or the error message.
[[nodiscard]] std::expected<std::string, std::string> check_version_value(std::string_view text);

}  // namespace quillmere::config
