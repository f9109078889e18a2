// The headless backend's web view and application name: the engine is a record
// of what was asked of it, the page a script the test plays.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "headless_platform.hpp"
#include "log/log.hpp"
#include "platform/application_name.hpp"
#include "platform/close_check.hpp"
#include "platform/failed_form.hpp"
#include "platform/main_queue.hpp"
#include "platform/scheme_handler.hpp"
#include "quillmere/assets.hpp"
#include "text/utf8_lead.hpp"

namespace quillmere::platform {
namespace {

// Stands in for a real web engine by writing each request on a view into its Impl and letting free
// functions in the headless namespace play the page's side. Loads and shown pages go through
// record_load or show_page, which update the address and queue a report to the page observer;
// messages are converted between UTF-8 and UTF-16 before they reach the sink. The newest view and
// the scheme handlers are process-wide state, shared by every view in the run.
WebView::Impl* last_view = nullptr;
std::map<std::string, std::string> scheme_handlers;

// The address is stored before the report is queued, and clearing own_page ends what show_page
// began.
void record_load(WebView::Impl& view, const std::string& address) {
  view.calls.push_back("load " + address);
  view.address = address;
  view.own_page = false;
  headless::report_page(view);
}

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Expects a scalar value, not a surrogate: callers replace lone surrogates first. The lead byte
// carries the top bits and each later byte six more, so U+20AC becomes E2 82 AC.
void append_utf8(std::string& text, char32_t scalar) {
  const auto byte = [&](char32_t bits) { text += static_cast<char>(bits); };
  if (scalar < 0x80) {
    byte(scalar);
  } else if (scalar < 0x800) {
    byte(0xC0 | scalar >> 6);
    byte(0x80 | (scalar & 0x3F));
  } else if (scalar < 0x10000) {
    byte(0xE0 | scalar >> 12);
    byte(0x80 | (scalar >> 6 & 0x3F));
    byte(0x80 | (scalar & 0x3F));
  } else {
    byte(0xF0 | scalar >> 18);
    byte(0x80 | (scalar >> 12 & 0x3F));
    byte(0x80 | (scalar >> 6 & 0x3F));
    byte(0x80 | (scalar & 0x3F));
  }
}

void append_utf16(std::u16string& units, char32_t scalar) {
  if (scalar < 0x10000) {
    units += static_cast<char16_t>(scalar);
    return;
  }
  // Above U+FFFF the offset from 0x10000 has 20 bits, ten for each half: U+1F600 gives 0xF600, so
  // the pair is D83D DE00.
  units += static_cast<char16_t>(0xD800 + ((scalar - 0x10000) >> 10));
  units += static_cast<char16_t>(0xDC00 + ((scalar - 0x10000) & 0x3FF));
}

// JavaScript's String.prototype.toWellFormed, then UTF-8.
std::string well_formed_utf8(std::u16string_view units) {
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // The bounds check comes before the look at the next unit, so a high surrogate at the very end
    // counts as unpaired.
    if (is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
      // The reverse of append_utf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The ++i
      // consumes the low half, which would otherwise be seen again as a lone surrogate.
      append_utf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      append_utf8(text, REPLACEMENT_CHARACTER);
    } else {
      append_utf8(text, unit);
    }
  }
  return text;
}

// Each byte that starts no well-formed sequence, or a sequence cut short,
// is one U+FFFD.
std::u16string utf16_of(std::string_view text) {
  std::u16string units;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = text::utf8_lead(static_cast<unsigned char>(text[i]));
    // These defaults serve a byte that cannot start a sequence: one replacement character, one
    // byte consumed, so the loop always advances.
    std::size_t length = 1;
    char32_t scalar = REPLACEMENT_CHARACTER;
    if (lead) {
      const auto first = static_cast<unsigned char>(text[i]);
      // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
      // continuation bytes.
      scalar = lead->continuation_bytes == 0 ? first : first & (0x3F >> lead->continuation_bytes);
      for (std::size_t k = 1; k <= lead->continuation_bytes; ++k) {
        // Past the end of the text a 0 stands in, which is no continuation byte, so a truncated
        // sequence takes the same path as a broken one.
        const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        // Only the first continuation byte has bounds that depend on the lead; the later ones
        // accept the full 80 to BF.
        const unsigned char low = k == 1 ? lead->first_low : 0x80;
        const unsigned char high = k == 1 ? lead->first_high : 0xBF;
        if (next < low || next > high) {
          scalar = REPLACEMENT_CHARACTER;
          // Consumes the bytes accepted so far but not the offending one, which is read again as a
          // possible lead. E2 82 41 thus gives one U+FFFD and then "A".
          length = k;
          break;
        }
        scalar = scalar << 6 | (next & 0x3F);
        length = k + 1;
      }
    }
    append_utf16(units, scalar);
    i += length;
  }
  return units;
}

}  // namespace

namespace headless {

WebView::Impl* last_web_view() { return last_view; }

void report_page(WebView::Impl& view) {
  // Impl is captured by reference, so the weak pointer must be tested before anything in the view
  // is touched. The address is read when the task runs: two loads before the loop turns give two
  // reports of the second address.
  queue_on_main_loop([&view, alive = std::weak_ptr<bool>(view.alive)] {
    if (alive.expired() || !view.page_observer) return;
    view.page_observer->page_address_changed(view.address);
    // The observer may have ended the watch.
    if (view.page_observer) view.page_observer->load_progress_changed(std::nullopt);
  });
}

void post_message(WebView::Impl& view, std::u16string_view message) {
  // The page's own document.
  post_message(view, message, FrameChain{{view.address}});
}

void post_message(WebView::Impl& view, std::u16string_view message, FrameChain from) {
  // The frame is reported before the sink runs, so the receiver knows the sender when the string
  // arrives. A message dropped below has still been reported.
  if (view.frame_observer) view.frame_observer->message_from(std::move(from));
  // Counted in UTF-16 units before conversion: 16384 units pass, 16385 do not.
  if (message.size() > MAX_PAGE_MESSAGE_LENGTH) {
    log::note("page message dropped: " + std::to_string(message.size()) +
              " UTF-16 code units, over the limit of " + std::to_string(MAX_PAGE_MESSAGE_LENGTH));
    return;
  }
  view.sink(well_formed_utf8(message));
}

// The length limit applies to the converted units, not the bytes given: a two-byte "é" counts as
// one.
void post_message(WebView::Impl& view, std::string_view message) {
  post_message(view, std::u16string_view(utf16_of(message)));
}

void activate_in_frame(WebView::Impl& view, FrameChain chain) {
  if (view.frame_observer) view.frame_observer->activated_in(std::move(chain));
}

// Returns true when the filter kept the page where it was; then nothing is recorded and the
// address stays. With no filter every navigation loads.
bool navigate(WebView::Impl& view, const std::string& address) {
  if (view.filter && view.filter(address)) return true;
  record_load(view, address);
  return false;
}

// No name removes the entry. Entries outlive any view, so one set earlier stays until it is
// erased.
void set_scheme_handler(const std::string& scheme, std::optional<std::string> name) {
  if (name) {
    scheme_handlers[scheme] = std::move(*name);
  } else {
    scheme_handlers.erase(scheme);
  }
}

void start_download(WebView::Impl& view) {
  // Without a gate the download is recorded as refused; otherwise the decision is recorded when
  // the gate calls back.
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
  // A moved-from view has no Impl and must leave the pointer alone. Moving keeps the Impl at its
  // heap address, so last_view still matches in the new owner.
  if (impl_ && last_view == impl_.get()) last_view = nullptr;
}

void WebView::set_observer(WebViewObserver* observer) { impl_->observer = observer; }

std::string WebView::address() const { return impl_->address; }

void WebView::load(const std::string& address) { record_load(*impl_, address); }

void WebView::show_page(const std::string& address, const std::string& html) {
  impl_->calls.push_back("show_page " + address);
  impl_->pages.push_back(html);
  impl_->address = address;
  // Set before the report is queued; the next record_load clears it.
  impl_->own_page = true;
  headless::report_page(*impl_);
}

bool WebView::shows_own_page() const { return impl_->own_page; }

void WebView::set_navigation_filter(NavigationFilter filter) { impl_->filter = std::move(filter); }

std::optional<std::string> scheme_handler_name(const std::string& scheme) {
  const auto found = scheme_handlers.find(scheme);
  if (found == scheme_handlers.end()) return std::nullopt;
  return found->second;
}

void set_download_gate(WebView& view, DownloadGate* gate) { view.impl().download_gate = gate; }

void set_page_frame_observer(WebView& view, PageFrameObserver* observer) {
  view.impl().frame_observer = observer;
}

void ask_page_question(WebView& view, PageQuestion question,
                       std::move_only_function<void(PageAnswer answer)> answer) {
  view.impl().questions.push_back(std::move(question));
  // Every question is kept, but only the latest answer callback: a second question replaces the
  // first one's.
  view.impl().question_answer = std::move(answer);
}

void check_before_close(WebView& view) { view.impl().calls.emplace_back("check_before_close"); }

void set_retry_observer(WebView& view, RetryObserver* observer) {
  view.impl().retry_observer = observer;
}

// The attempt is recorded even when the view's can_resend_form makes the answer false.
bool resend_failed_form(WebView& view) {
  view.impl().calls.emplace_back("resend_failed_form");
  return view.impl().can_resend_form;
}

WebEngine::WebEngine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebEngine::WebEngine(WebEngine&&) noexcept = default;
WebEngine& WebEngine::operator=(WebEngine&&) noexcept = default;
WebEngine::~WebEngine() = default;

// The headless engine keeps no website data: it gives no folders to check,
// and has no stores to look into.
WebEngine start_web_engine(EventLoop&, EngineParts) {
  return WebEngine(std::make_unique<WebEngine::Impl>());
}

std::optional<std::vector<storage::EngineStore>> engine_stores(const std::filesystem::path&) {
  return std::nullopt;
}

WebView create_web_view(WebEngine&, NativeWindow& window, const WebViewSettings& settings,
                        const WebViewOptions& options, MessageSink sink) {
  auto impl = std::make_unique<WebView::Impl>(WebView::Impl{
      .window = window.impl(), .settings = settings, .options = options, .sink = std::move(sink)});
  // The first load's report is only queued here, so a page observer attached before the loop next
  // runs still hears of it.
  record_load(*impl, settings.start_address);
  last_view = impl.get();
  return WebView(std::move(impl));
}

}  // namespace quillmere::platform
