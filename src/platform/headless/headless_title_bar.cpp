// The title bar, the window's size, the page watch and delayed work of the
// headless backend: what the window shows is kept in its fields, the page's
// side is played by the test through the observer, and delayed work runs
// when the test says.
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "headless_platform.hpp"
#include "platform/delayed_work.hpp"

namespace quillmere::platform {
namespace {

// Holds borrowed pointers in the order the work was started. An Impl appears at most once, because
// start() cancels first, and the destructor's cancel() removes it before it is freed.
std::vector<DelayedWork::Impl*>& waiting_work() {
  static std::vector<DelayedWork::Impl*> waiting;
  return waiting;
}

}  // namespace

void set_title_bar_look(NativeWindow& window, const std::optional<TitleBarLook>& look) {
  window.impl().title_bar_look = look;
}

void set_load_progress(NativeWindow& window, std::optional<double> fraction) {
  window.impl().load_progress = fraction;
}

void set_off_site_bar(NativeWindow& window, const std::optional<OffSiteBar>& bar) {
  window.impl().off_site_bar = bar;
}

void set_home_button_handler(NativeWindow& window, std::move_only_function<void()> pressed) {
  window.impl().home_pressed = std::move(pressed);
}

void set_browser_button_handler(NativeWindow& window, std::move_only_function<void()> pressed) {
  window.impl().browser_pressed = std::move(pressed);
}

WindowSizeState window_size_state(const NativeWindow& window) { return window.impl().size; }

// Replaces the whole state and records the request without calling the size_changed handler.
void restore_window_size(NativeWindow& window, const WindowSizeState& state) {
  window.impl().size = state;
  window.impl().calls.emplace_back("restore_window_size");
}

std::optional<shell::ContentSize> largest_content_size(const NativeWindow& window) {
  return window.impl().largest_content;
}

void set_window_size_handler(NativeWindow& window, std::move_only_function<void()> changed) {
  window.impl().size_changed = std::move(changed);
}

// The watch's end writes through this reference, so the view's Impl has to outlive the watch.
struct PageWatch::Impl {
  WebView::Impl& view;
};

PageWatch::PageWatch(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PageWatch::PageWatch(PageWatch&&) noexcept = default;
PageWatch& PageWatch::operator=(PageWatch&&) noexcept = default;
PageWatch::~PageWatch() {
  // A moved-from watch has no Impl, so its end does not cut off the observer the live watch still
  // serves.
  if (impl_) impl_->view.page_observer = nullptr;
}

PageWatch watch_page(WebView& view, PageObserver& observer) {
  // Set before report_page, which needs the observer in place to have someone to tell.
  view.impl().page_observer = &observer;
  // The load started with the view, before the watch.
  headless::report_page(view.impl());
  return PageWatch(std::make_unique<PageWatch::Impl>(view.impl()));
}

struct DelayedWork::Impl {
  std::move_only_function<void()> work;
  std::chrono::steady_clock::time_point due;
};

DelayedWork::DelayedWork() : impl_(std::make_unique<Impl>()) {}
DelayedWork::~DelayedWork() { cancel(); }

void DelayedWork::start(std::chrono::milliseconds delay, std::move_only_function<void()> work) {
  // Starting again replaces the earlier work and its delay, so only the latest start runs.
  cancel();
  impl_->work = std::move(work);
  impl_->due = std::chrono::steady_clock::now() + delay;
  waiting_work().push_back(impl_.get());
}

void DelayedWork::cancel() {
  // Does nothing when the work is not waiting, which makes a cancel before any start, or a second
  // one, harmless.
  std::erase(waiting_work(), impl_.get());
  impl_->work = nullptr;
}

bool DelayedWork::waiting() const {
  return std::ranges::find(waiting_work(), impl_.get()) != waiting_work().end();
}

// Goes by the order of starting and ignores the due times. Work started by a running piece joins
// the list and runs in the same call.
int headless::run_delayed_work() {
  int ran = 0;
  while (!waiting_work().empty()) {
    DelayedWork::Impl* next = waiting_work().front();
    waiting_work().erase(waiting_work().begin());
    // The entry is off the list and the function moved to a local before it runs, so the work may
    // restart, cancel or even destroy its own DelayedWork without destroying the function being
    // executed.
    auto work = std::move(next->work);
    work();
    ++ran;
  }
  return ran;
}

bool headless::run_soonest_delayed_work() {
  auto& waiting = waiting_work();
  // Picks by due time: of work started with 50 ms and then, at once, with 20 ms, the second runs
  // first. On a tie the one started earlier wins.
  const auto soonest = std::ranges::min_element(
      waiting, {}, [](const DelayedWork::Impl* impl) { return impl->due; });
  if (soonest == waiting.end()) return false;
  DelayedWork::Impl* next = *soonest;
  waiting.erase(soonest);
  // Blocks the main thread until the time comes, and returns at once if it has already passed.
  std::this_thread::sleep_until(next->due);
  auto work = std::move(next->work);
  work();
  return true;
}

}  // namespace quillmere::platform
