// The settings the web view is built from, checked before any engine exists.
#pragma once

#include <expected>
#include <span>
#include <string_view>

#include "config/window_address.hpp"
#include "platform/web_view_settings.hpp"
#include "web/web_view_error.hpp"

namespace quillmere::web {

// The start address's display text parsed again, without a base. Fails with
// the parse error before anything else is done.
[[nodiscard]] std::expected<platform::WebViewSettings, WebViewError> checked_settings(
    const config::WindowAddress& start_address, std::span<const std::string_view> page_scripts);

}  // namespace quillmere::web
