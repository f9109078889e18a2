// The headless backend's browsing section: a record of what was asked.
#include <utility>

#include "headless_platform.hpp"

namespace quillmere::platform {
namespace {

// Points at the Impl, not at the BrowsingControls holding it, so it stays good when the controls
// are moved: the move hands over the pointer and the Impl keeps its address.
BrowsingControls::Impl* last_controls = nullptr;

// The first item with the command wins. A command the menu lacks gives "?", so set_title still
// leaves a record, such as "set_title ? Stop". The view points into the menu's own strings and
// lasts no longer than they do.
std::string_view id_of(const shell::BrowsingMenu& menu, shell::BrowsingCommand command) {
  for (const auto& section : menu.sections) {
    for (const auto& item : section) {
      if (item.command == command) return item.id;
    }
  }
  return "?";
}

}  // namespace

namespace headless {

BrowsingControls::Impl* last_browsing_controls() { return last_controls; }

// At least one script must be waiting, as front() on an empty deque is undefined. The callback
// leaves the deque before it runs, so it may ask for another script, which then joins the back.
void answer_script(BrowsingControls::Impl& controls, std::optional<std::string> value) {
  auto done = std::move(controls.pending_scripts.front());
  controls.pending_scripts.pop_front();
  done(std::move(value));
}

}  // namespace headless

BrowsingControls::BrowsingControls(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  last_controls = impl_.get();
}
BrowsingControls::BrowsingControls(BrowsingControls&&) noexcept = default;
BrowsingControls& BrowsingControls::operator=(BrowsingControls&&) noexcept = default;
BrowsingControls::~BrowsingControls() {
  // A moved-from object has no Impl and leaves the pointer alone. So do controls that are no
  // longer the newest, or their end would hide the ones made after them.
  if (impl_ && last_controls == impl_.get()) last_controls = nullptr;
}

void BrowsingControls::set_title(shell::BrowsingCommand command, const std::string& title) {
  impl_->calls.push_back("set_title " + std::string(id_of(impl_->menu, command)) + " " + title);
}

void BrowsingControls::run_page_script(
    const std::string& script, std::move_only_function<void(std::optional<std::string>)> done) {
  impl_->calls.push_back("run_page_script " + script);
  impl_->pending_scripts.push_back(std::move(done));
}

void BrowsingControls::go_back() { impl_->calls.emplace_back("go_back"); }
void BrowsingControls::go_forward() { impl_->calls.emplace_back("go_forward"); }
void BrowsingControls::reload() { impl_->calls.emplace_back("reload"); }
void BrowsingControls::find() { impl_->calls.emplace_back("find"); }
void BrowsingControls::print() { impl_->calls.emplace_back("print"); }

void BrowsingControls::copy_text(const std::string& text) {
  impl_->calls.push_back("copy_text " + text);
}

void BrowsingControls::show_about(const shell::AboutFacts& facts) {
  impl_->calls.push_back("show_about " + facts.product_name);
}

BrowsingControls attach_browsing_controls(NativeWindow&, WebView&, const shell::BrowsingMenu& menu,
                                          const std::string& link_item_title,
                                          BrowsingDelegate& delegate) {
  return BrowsingControls(
      std::make_unique<BrowsingControls::Impl>(menu, link_item_title, delegate));
}

}  // namespace quillmere::platform
