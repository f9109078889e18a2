/*
 * Plays the window system and its event loop in memory: requests to a window are written to its
 * record and fields, and the headless functions act as the user or the desktop by changing those
 * fields and telling the observer. Events a window posts collect in the loop's Impl until run()
 * takes them over, and the work queue gets its turn after each event that does not end the loop.
 * Windows refer to the loop's Impl, so the loop has to be created first and its Impl has to
 * outlive them. A run does not return to its caller; it ends the process with the exit code.
 */
#include "headless_platform.hpp"

#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "log/log.hpp"
#include "platform/app_menu.hpp"
#include "platform/main_queue.hpp"
#include "text/application_id.hpp"

namespace quillmere::platform {
namespace {

using Work = std::move_only_function<void()>;

// Filled from any thread, emptied on the main thread.
struct MainQueue {
  std::mutex lock;
  std::deque<Work> work;
};

// Built on first use, so work queued while other static objects are still being initialised finds
// a ready queue.
MainQueue& main_queue() {
  static MainQueue queue;
  return queue;
}

// Takes one piece and lets go of the lock on return. The work then runs unlocked and can itself
// call queue_on_main_loop, which would deadlock on this mutex otherwise. An empty queue gives a
// null Work, which ends the loop in run_main_queue.
Work next_work() {
  MainQueue& queue = main_queue();
  const std::scoped_lock held(queue.lock);
  if (queue.work.empty()) return nullptr;
  Work work = std::move(queue.work.front());
  queue.work.pop_front();
  return work;
}

// Static initialisation runs on the thread that runs main.
const std::thread::id MAIN_THREAD = std::this_thread::get_id();

// Where a toolkit's frames would be: an exception from the program's own
// code stops the process with a report instead of unwinding further.
template <class Body>
void run_guarded(const char* what_runs, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& error) {
    log::fatal(std::string("exception in ") + what_runs + ": " + error.what());
    std::abort();
  } catch (...) {
    log::fatal(std::string("exception in ") + what_runs + ": not a std::exception");
    std::abort();
  }
}

// The letters follow the order of the table, not of the caller's bits: a mask of Resizable and
// Titled gives "set_style_mask TR". An empty mask leaves the prefix with its trailing space.
std::string style_text(shell::StyleMask mask) {
  using shell::StyleMaskBit;
  std::string text = "set_style_mask ";
  for (const auto& [bit, letter] : {std::pair{StyleMaskBit::Titled, 'T'},
                                    {StyleMaskBit::Closable, 'C'},
                                    {StyleMaskBit::Miniaturizable, 'M'},
                                    {StyleMaskBit::Resizable, 'R'},
                                    {StyleMaskBit::FullSizeContentView, 'F'}}) {
    if (mask.has(bit)) text += letter;
  }
  return text;
}

}  // namespace

void queue_on_main_loop(Work work) {
  MainQueue& queue = main_queue();
  const std::scoped_lock held(queue.lock);
  queue.work.push_back(std::move(work));
}

namespace headless {

int run_main_queue() {
  int ran = 0;
  while (Work work = next_work()) {
    run_guarded("work queued on the main loop", [&] {
      work();
      // Destroys what the work captured before the next piece starts, and still inside the guard.
      work = nullptr;
    });
    ++ran;
  }
  return ran;
}

void report_full_screen(NativeWindow& window, bool full_screen) {
  NativeWindow::Impl& impl = window.impl();
  // The field changes before the observer hears of it, so an observer that asks is_full_screen()
  // gets the new answer.
  impl.full_screen = full_screen;
  if (impl.observer) impl.observer->full_screen_changed(full_screen);
}

void press(NativeWindow& window) {
  NativeWindow::Impl& impl = window.impl();
  // Every press gets an Impl of its own, because begin_drag compares addresses. It is held even
  // without an observer. The observer hears of the press first and of the activation second.
  impl.held_press = std::make_shared<const WindowPress::Impl>();
  if (!impl.observer) return;
  impl.observer->pointer_pressed(WindowPress(impl.held_press));
  impl.observer->user_activated();
}

// With no held press, begin_drag matches nothing, so a press kept past its release can no longer
// start a drag.
void release(NativeWindow& window) { window.impl().held_press.reset(); }

void click(NativeWindow& window) {
  press(window);
  release(window);
}

bool press_escape(NativeWindow& window) {
  return window.impl().observer && window.impl().observer->escape_pressed();
}

}  // namespace headless

EventLoop::EventLoop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
EventLoop::EventLoop(EventLoop&&) noexcept = default;
EventLoop& EventLoop::operator=(EventLoop&&) noexcept = default;
EventLoop::~EventLoop() = default;

// LoopStarted, then each posted event and the work it queued, and once
// none is left the delayed work as it falls due, until the handler exits or
// nothing is left at all, which ends the run with 0 as a window system
// ending the application would.
void EventLoop::run(EventHandler handler) {
  std::int32_t code = 0;
  // LoopStarted goes in front of whatever the windows posted before the run, such as a redraw
  // requested during set-up.
  std::deque<Event> events{LoopStarted{StartCause::InitialLaunch}};
  events.insert(events.end(), impl_->posted.begin(), impl_->posted.end());
  impl_->posted.clear();
  while (true) {
    if (events.empty()) {
      // Runs a single delayed piece, then lets the main queue and newly posted events go ahead
      // before the next one is considered.
      if (!headless::run_soonest_delayed_work()) break;
      headless::run_main_queue();
      events.insert(events.end(), impl_->posted.begin(), impl_->posted.end());
      impl_->posted.clear();
      continue;
    }
    // Starts again at Wait for each event, so an Exit counts only from the event being handled. On
    // Exit the events still waiting are dropped and the main queue is not run again.
    LoopControl control = Wait{};
    run_guarded("the event handler", [&] { handler(std::move(events.front()), control); });
    events.pop_front();
    if (const auto* exit = std::get_if<Exit>(&control)) {
      code = exit->code;
      break;
    }
    headless::run_main_queue();
    // New events join the back: if A and B are waiting and handling A posts C, the order is B,
    // then C.
    events.insert(events.end(), impl_->posted.begin(), impl_->posted.end());
    impl_->posted.clear();
  }
  // The handler gets LoopDestroyed however the loop ended, and what it writes to the control is
  // ignored. It is then cleared by hand, since std::exit does not unwind the stack and its
  // captures would otherwise never be destroyed.
  run_guarded("the event handler", [&] {
    LoopControl scratch = Wait{};
    handler(LoopDestroyed{}, scratch);
    handler = nullptr;
  });
  std::exit(code);
}

std::expected<LoopStart, LoopError> create_event_loop(const LoopOptions& options) {
  if (std::this_thread::get_id() != MAIN_THREAD) {
    return std::unexpected(LoopError{"the event loop can only be created on the main thread"});
  }
  if (!text::is_application_id(options.application_id)) {
    return std::unexpected(LoopError{"invalid application id \"" + options.application_id + "\""});
  }
  return EventLoop(std::make_unique<EventLoop::Impl>());
}

NativeWindow::NativeWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NativeWindow::NativeWindow(NativeWindow&&) noexcept = default;
NativeWindow& NativeWindow::operator=(NativeWindow&&) noexcept = default;
NativeWindow::~NativeWindow() = default;

void NativeWindow::set_observer(WindowObserver* observer) { impl_->observer = observer; }

void NativeWindow::show() {
  impl_->calls.emplace_back("show");
  impl_->shown = true;
}

void NativeWindow::request_redraw() {
  impl_->calls.emplace_back("request_redraw");
  // Requests are not merged: two calls before the loop's next turn deliver two RedrawRequested
  // events.
  impl_->loop.posted.emplace_back(RedrawRequested{});
}

bool NativeWindow::is_minimised() const { return impl_->minimised; }

void NativeWindow::minimise() {
  impl_->calls.emplace_back("minimise");
  impl_->minimised = true;
}

bool NativeWindow::is_shown() const { return impl_->shown; }

bool NativeWindow::is_full_screen() const { return impl_->full_screen; }

// Tells the observer that a transition starts and records the request, but leaves the full_screen
// field as it is. That changes when report_full_screen plays the end of the transition.
void NativeWindow::enter_full_screen() {
  if (impl_->observer) impl_->observer->full_screen_starting(true);
  impl_->calls.emplace_back("enter_full_screen");
}

void NativeWindow::leave_full_screen() {
  if (impl_->observer) impl_->observer->full_screen_starting(false);
  impl_->calls.emplace_back("leave_full_screen");
}

std::optional<shell::MonitorId> NativeWindow::monitor_id() const { return impl_->monitor; }

shell::StyleMask NativeWindow::style_mask() const { return impl_->style; }

void NativeWindow::set_style_mask(shell::StyleMask mask) {
  impl_->calls.push_back(style_text(mask));
  impl_->style = mask;
}

void NativeWindow::begin_drag(const WindowPress& press) {
  // Compares identity, not content: the press must be the very one still held. After a release the
  // held pointer is null and no press equals it.
  if (&press.impl() == impl_->held_press.get()) impl_->calls.emplace_back("begin_drag");
}

// Nothing to show a menu in, and no user to choose from it.
void install_app_menu(EventLoop&, const shell::MenuBar&) {}

std::expected<NativeWindow, NativeWindowError> create_native_window(
    EventLoop& loop, const shell::WindowAttributes& attributes) {
  // Keeps a reference to the loop's Impl rather than to the EventLoop, which can therefore be
  // moved while the window lives.
  auto impl = std::make_unique<NativeWindow::Impl>(
      NativeWindow::Impl{.loop = loop.impl(), .style = attributes.style_mask, .calls = {}});
  impl->size.content_size = attributes.content_size;
  return NativeWindow(std::move(impl));
}

}  // namespace quillmere::platform
