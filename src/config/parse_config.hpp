// Reading the configuration document and choosing the main window's entry.
#pragma once

#include <expected>
#include <string_view>

#include "config/app_config.hpp"
#include "config/config_error.hpp"
#include "config/version_value.hpp"
#include "config/window_entry.hpp"

namespace quillmere::config {

// The whole document, or the first error found. Where an error points:
//   JSON syntax, trailing text      where reading stopped
//   unknown or duplicate key        the key's opening quote
//   wrong type or unaccepted value  the value's first character (for the
//                                   version rules: the "version" value)
//   missing required key            the enclosing object's opening brace
//   updater `pubkey` rule           the updater object's opening brace
//   updater endpoint rule           the offending endpoint
// The version is checked by `check_version` once the rest has been read; by
// default by the document's rule, which may read a version file.
[[nodiscard]] std::expected<AppConfig, ConfigError> parse_config(
    std::string_view document, const VersionCheck& check_version = document_version_rule());

// The entry with "url" "index.html", 800 x 600, resizable, neither full screen
// nor transparent.
WindowEntry default_window_entry();

// A copy of the first window entry, or the default entry when there is none.
WindowEntry main_window_entry(const AppConfig& config);

}  // namespace quillmere::config
