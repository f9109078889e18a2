/*
 * Parses the start address and, if that succeeds, fills the settings with its serialized form, the
 * user agent and the scripts.
 */
#include "web/checked_settings.hpp"

#include "quillmere/assets.hpp"

namespace quillmere::web {

std::expected<platform::WebViewSettings, WebViewError> checked_settings(
    const config::WindowAddress& start_address, std::span<const std::string_view> page_scripts) {
  auto parsed = url::parse(start_address.display_text());
  if (!parsed) return std::unexpected(WebViewError{parsed.error().kind});

  platform::WebViewSettings settings;
  settings.start_address = std::string(parsed->href());
  settings.user_agent = assets::USER_AGENT;
  // Goes in before the page scripts, so it stays first in the list.
  settings.user_scripts.push_back(assets::IPC_SHIM);
  settings.user_scripts.insert(settings.user_scripts.end(), page_scripts.begin(),
                               page_scripts.end());
  return settings;
}

}  // namespace quillmere::web
