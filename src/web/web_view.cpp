#include "web/web_view.hpp"

#include <utility>

#include "web/web_view_settings.hpp"

namespace quillmere::web {

std::expected<WebViewHost, WebViewError> build_web_view(
    std::shared_ptr<window::MainWindow> window, const config::WindowAddress& start_address,
    std::span<const std::string_view> page_scripts, PageMessageHandler handler,
    const platform::WebViewOptions& options) {
  auto settings = web_view_settings(start_address, page_scripts);
  if (!settings) return std::unexpected(settings.error());

  // The view owns the sink, and the sink a second share of the window, so a
  // message never finds the window gone.
  platform::MessageSink sink = [window, handler = std::move(handler)](std::string message) {
    handler(*window, std::move(message));
  };
  platform::WebView view =
      platform::create_web_view(window->native(), *settings, options, std::move(sink));
  return WebViewHost(std::move(window), std::move(view));
}

}  // namespace quillmere::web
