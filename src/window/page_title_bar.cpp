/*
 * Ties a native window's title bar to the page shown in a web view. A page watch reports address,
 * colour and load progress to the observer methods, which turn them into calls on the window. In
 * the other direction, the window's two buttons call back here: one loads the remembered home
 * address in the view, the other hands the view's address to the browser opener.
 */
#include "window/page_title_bar.hpp"

#include <utility>

#include "platform/title_bar.hpp"
#include "text/translation.hpp"
#include "window/title_bar_look.hpp"

namespace quillmere::window {

PageTitleBar::PageTitleBar(platform::NativeWindow& window, platform::WebView& view,
                           const std::string& start_address, const std::string& product_name,
                           BrowserOpener open_in_browser)
    : window_(window),
      view_(view),
      site_(start_address),
      // TRANSLATORS: the button that leaves another site for the app's own; %s is the app's name.
      home_label_(text::filled(_("Back to %s"), {product_name})),
      open_in_browser_(std::move(open_in_browser)),
      home_(start_address) {
  platform::set_home_button_handler(window_, [this] { view_.load(home_); });
  platform::set_browser_button_handler(window_, [this] { open_in_browser_(view_.address()); });
  watch_.emplace(platform::watch_page(view_, *this));
}

// The watch goes first, so no page news arrives during teardown. The button handlers capture
// `this` and the window outlives this object, so they are replaced with empty ones.
PageTitleBar::~PageTitleBar() {
  watch_.reset();
  platform::set_home_button_handler(window_, {});
  platform::set_browser_button_handler(window_, {});
}

void PageTitleBar::page_address_changed(const std::string& address) {
  // Blank pages and the view's own keep the home there was.
  if (site_.is_own_page(address)) home_ = address;
  const auto other_host = site_.other_host(address);
  if (!other_host) {
    platform::set_off_site_bar(window_, std::nullopt);
    return;
  }
  platform::set_off_site_bar(window_,
                             platform::OffSiteBar{*other_host, home_label_, _("Open in Browser")});
}

void PageTitleBar::page_colour_changed(std::optional<shell::Colour> colour) {
  platform::set_title_bar_look(window_, title_bar_look(colour));
}

void PageTitleBar::load_progress_changed(std::optional<double> fraction) {
  progress_ = fraction;
  if (!fraction) {
    show_line_.cancel();
    line_shown_ = false;
    platform::set_load_progress(window_, std::nullopt);
    return;
  }
  // Until the delay has run out, news only updates `progress_`; a wait already under way is not
  // started again, or frequent progress would keep putting the line off.
  if (line_shown_) {
    platform::set_load_progress(window_, fraction);
  } else if (!show_line_.waiting()) {
    // Reads `progress_` when the delay ends, not the fraction that started it: a load at 0.1 now
    // and 0.6 by then first shows 0.6.
    show_line_.start(LOAD_LINE_DELAY, [this] {
      line_shown_ = true;
      platform::set_load_progress(window_, progress_);
    });
  }
}

}  // namespace quillmere::window
