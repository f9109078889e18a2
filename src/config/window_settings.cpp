#include "config/window_settings.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/parse_config.hpp"

namespace quillmere::config {

WindowSettings load_window_settings(std::string_view document) {
  WindowEntry entry;
  {
    auto config = parse_config(document);
    if (!config) {
      const std::string report =
          "failed to parse windows config: " + config.error().debug_text() + "\n";
      std::fwrite(report.data(), 1, report.size(), stderr);
      std::exit(101);
    }
    entry = main_window_entry(*config);
  }
  return {std::move(entry.url), entry.width,      entry.height,
          entry.resizable,      entry.fullscreen, entry.transparent};
}

}  // namespace quillmere::config
