// The headless backend's page: the test plays it, from the main loop.
#include "headless_platform.hpp"
#include "page.hpp"
#include "platform/main_queue.hpp"

namespace quillmere::platform::conformance {

WebView create_view_whose_page_posts(WebEngine& engine, NativeWindow& window,
                                     const std::vector<PagePost>& posts, MessageSink sink) {
  WebViewSettings settings;
  settings.start_address = "https://page.test/";
  WebView view = create_web_view(engine, window, settings, {}, std::move(sink));
  // Read right after the view is made, before another could take its place as the last one.
  WebView::Impl* page = headless::last_web_view();
  for (const PagePost& post : posts) {
    if (!post) continue;
    // Each piece of work owns a copy of its text but only points to the page, which must still
    // exist when the loop gets to it.
    queue_on_main_loop([page, text = *post] { headless::post_message(*page, text); });
  }
  return view;
}

}  // namespace quillmere::platform::conformance
