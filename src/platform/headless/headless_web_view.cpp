// The headless backend's web view and application name: the engine is a record
// of what was asked of it, the page a script the test plays.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "headless_platform.hpp"
#include "platform/application_name.hpp"
#include "platform/main_queue.hpp"
#include "platform/scheme_handler.hpp"
#include "quillmere/assets.hpp"

namespace quillmere::platform {
namespace {

WebView::Impl* last_view = nullptr;
std::map<std::string, std::string> scheme_handlers;

void record_load(WebView::Impl& view, const std::string& address) {
  view.calls.push_back("load " + address);
  view.address = address;
  view.own_page = false;
}

}  // namespace

namespace headless {

WebView::Impl* last_web_view() { return last_view; }

void post_message(WebView::Impl& view, std::string message) { view.sink(std::move(message)); }

bool navigate(WebView::Impl& view, const std::string& address) {
  if (view.filter && view.filter(address)) return true;
  record_load(view, address);
  return false;
}

void set_scheme_handler(const std::string& scheme, std::optional<std::string> name) {
  if (name) {
    scheme_handlers[scheme] = std::move(*name);
  } else {
    scheme_handlers.erase(scheme);
  }
}

void start_download(WebView::Impl& view) {
  if (!view.download_gate) return view.downloads_decided.push_back(false);
  view.download_gate->download_starting(
      [&view](bool allowed) { view.downloads_decided.push_back(allowed); });
}

void fail_load(WebView::Impl& view, const LoadFailure& failure) {
  if (view.observer) view.observer->load_failed(view.address, failure);
}

void end_web_process(WebView::Impl& view, ProcessEnd why) {
  if (view.observer) view.observer->web_process_ended(view.address, why);
}

void network_returns(WebView::Impl& view) {
  if (view.observer) view.observer->network_available();
}

}  // namespace headless

std::string application_name() { return std::string(assets::PRODUCT_NAME); }

WebView::WebView(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebView::WebView(WebView&&) noexcept = default;
WebView& WebView::operator=(WebView&&) noexcept = default;
WebView::~WebView() {
  if (impl_ && last_view == impl_.get()) last_view = nullptr;
}

void WebView::set_observer(WebViewObserver* observer) { impl_->observer = observer; }

std::string WebView::address() const { return impl_->address; }

void WebView::load(const std::string& address) { record_load(*impl_, address); }

void WebView::show_page(const std::string& address, const std::string& html) {
  impl_->calls.push_back("show_page " + address);
  impl_->pages.push_back(html);
  impl_->address = address;
  impl_->own_page = true;
}

bool WebView::shows_own_page() const { return impl_->own_page; }

const storage::WebsiteDataCheck& WebView::website_data() const { return impl_->website_data; }

void WebView::set_navigation_filter(NavigationFilter filter) { impl_->filter = std::move(filter); }

std::optional<std::string> scheme_handler_name(const std::string& scheme) {
  const auto found = scheme_handlers.find(scheme);
  if (found == scheme_handlers.end()) return std::nullopt;
  return found->second;
}

void set_download_gate(WebView& view, DownloadGate* gate) { view.impl().download_gate = gate; }

void ask_page_question(WebView& view, PageQuestion question,
                       std::move_only_function<void(PageAnswer answer)> answer) {
  view.impl().questions.push_back(std::move(question));
  view.impl().question_answer = std::move(answer);
}

WebView create_web_view(NativeWindow& window, const WebViewSettings& settings,
                        const WebViewOptions& options, MessageSink sink) {
  auto impl = std::make_unique<WebView::Impl>(WebView::Impl{
      .window = window.impl(), .settings = settings, .options = options, .sink = std::move(sink)});
  record_load(*impl, settings.start_address);
  last_view = impl.get();
  return WebView(std::move(impl));
}

}  // namespace quillmere::platform
