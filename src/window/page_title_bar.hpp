// The title bar following the page in the view: tinted with the page's
// colour, a line for a load that takes longer than a moment, and off the
// app's own site that site's host with a way back home and a way to the
// browser.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/delayed_work.hpp"
#include "platform/native_window.hpp"
#include "platform/page_watch.hpp"
#include "platform/web_view.hpp"
#include "window/app_site.hpp"

namespace quillmere::window {

// A load that ends sooner shows no line: most of a web application's loads
// end in less, and a line flashing at each would only distract.
constexpr std::chrono::milliseconds LOAD_LINE_DELAY{500};

class PageTitleBar final : public platform::PageObserver {
 public:
  // Hands an address to the browser, as the user's own action.
  using BrowserOpener = std::move_only_function<void(const std::string& address)>;

  // `window` and `view` must outlive this. `start_address` is the app's
  // start address, `product_name` the name its home button gives;
  // `open_in_browser` takes the view's address when the user presses the
  // browser button.
  PageTitleBar(platform::NativeWindow& window, platform::WebView& view,
               const std::string& start_address, const std::string& product_name,
               BrowserOpener open_in_browser);
  PageTitleBar(const PageTitleBar&) = delete;
  PageTitleBar& operator=(const PageTitleBar&) = delete;
  ~PageTitleBar();

  // "Back to " and the product name, in the user's language.
  const std::string& home_label() const { return home_label_; }

 private:
  void page_address_changed(const std::string& address) override;
  void page_colour_changed(std::optional<shell::Colour> colour) override;
  void load_progress_changed(std::optional<double> fraction) override;

  // Borrowed.
  platform::NativeWindow& window_;
  platform::WebView& view_;
  AppSite site_;
  std::string home_label_;
  BrowserOpener open_in_browser_;
  // The last page of the app's own site, where the home button goes.
  std::string home_;
  std::optional<double> progress_;
  bool line_shown_ = false;
  platform::DelayedWork show_line_;
  // Last: it may call the observer methods above as soon as it exists.
  std::optional<platform::PageWatch> watch_;
};

}  // namespace quillmere::window
