/*
 * Turns a parsed document into the settings the main window is built with, and words the report
 * for one that does not parse.
 */
#include "config/window_settings.hpp"

#include <utility>

#include "config/parse_config.hpp"

namespace quillmere::config {

std::expected<WindowSettings, ConfigError> load_window_settings(std::string_view document,
                                                                const VersionCheck& check_version) {
  // Declared outside the block so that it outlives the parsed configuration, which is destroyed at
  // the closing brace.
  WindowEntry entry;
  {
    auto config = parse_config(document, check_version);
    if (!config) return std::unexpected(std::move(config.error()));
    entry = main_window_entry(*config);
  }
  // The inner braces fill the WindowOptions base.
  return WindowSettings{{.width = entry.width,
                         .height = entry.height,
                         .resizable = entry.resizable,
                         .fullscreen = entry.fullscreen,
                         .transparent = entry.transparent},
                        std::move(entry.url)};
}

std::string parse_failure_report(const ConfigError& error) {
  return "failed to parse windows config: " + error.debug_text();
}

}  // namespace quillmere::config
