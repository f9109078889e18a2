// The start-up step that turns the configuration document into the values the
// main window and its web view are built from.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "config/config_error.hpp"
#include "config/version_value.hpp"
#include "config/window_address.hpp"
#include "shell/window_attributes.hpp"

namespace quillmere::config {

// What the window is built with, as it goes to it, and where its view starts.
struct WindowSettings : shell::WindowOptions {
  WindowAddress start_address;
};

// Parses the document, its version by `check_version`, picks the main window
// entry and keeps the values of it that are used; the rest of the configuration is released
// before returning. A document that does not parse gives the parser's error.
[[nodiscard]] std::expected<WindowSettings, ConfigError> load_window_settings(
    std::string_view document, const VersionCheck& check_version);

// What a document that does not parse is reported as: "failed to parse
// windows config: " followed by the error's debug text.
std::string parse_failure_report(const ConfigError& error);

}  // namespace quillmere::config
