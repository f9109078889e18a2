// A second implementation of the platform contract, in-process and without a
// toolkit: the window system and the web engine are a few fields the test
// reads and drives, and every request made of them is recorded. A test program links it by setting
// its QUILLMERE_PLATFORM property to quillmere_headless_platform.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browsing.hpp"
#include "platform/download_gate.hpp"
#include "platform/event_loop.hpp"
#include "platform/failed_form.hpp"
#include "platform/native_window.hpp"
#include "platform/page_frames.hpp"
#include "platform/page_question.hpp"
#include "platform/page_watch.hpp"
#include "platform/title_bar.hpp"
#include "platform/web_engine.hpp"
#include "platform/web_view.hpp"
#include "platform/window_size.hpp"

namespace quillmere::platform {

struct EventLoop::Impl {
  // Posted by the windows, delivered by run() after LoopStarted.
  std::deque<Event> posted;
};

// Nothing to start: the engine's side is each view's record. It keeps no
// website data and asks no page's permission, so it needs none of the parts
// start-up gives it.
struct WebEngine::Impl {};

// Nothing to carry: the held press is told apart by its address.
struct WindowPress::Impl {};

struct NativeWindow::Impl {
  EventLoop::Impl& loop;
  WindowObserver* observer = nullptr;
  // The window system's state; a test may set it as a user would.
  bool shown = false;
  bool minimised = false;
  bool full_screen = false;
  std::optional<shell::MonitorId> monitor = "Screen-1";
  // The press whose button is down, if any.
  std::shared_ptr<const WindowPress::Impl> held_press = nullptr;
  shell::StyleMask style;
  // What was asked of the window system, in order: "show", "request_redraw",
  // "minimise", "enter_full_screen", "leave_full_screen", "begin_drag" (from
  // the held press; from any other it does nothing) and "set_style_mask "
  // followed by the bits set, out of "TCMRF" (titled, closable,
  // miniaturizable, resizable, full-size content view).
  std::vector<std::string> calls;
  // What the title bar shows.
  std::optional<TitleBarLook> title_bar_look = std::nullopt;
  std::optional<double> load_progress = std::nullopt;
  std::optional<OffSiteBar> off_site_bar = std::nullopt;
  std::move_only_function<void()> home_pressed = {};
  std::move_only_function<void()> browser_pressed = {};
  // The size as the window system has it; a test may change it and call
  // size_changed, as a user's resize does. "restore_window_size" joins the
  // calls.
  WindowSizeState size = {};
  std::optional<shell::ContentSize> largest_content = shell::ContentSize{1900, 1000};
  std::move_only_function<void()> size_changed = {};
};

// The engine's side: the page is a script the test plays (headless::post_message
// and the rest below), and every request made of the engine is recorded.
struct WebView::Impl {
  NativeWindow::Impl& window;
  WebViewSettings settings;
  WebViewOptions options;
  MessageSink sink;
  WebViewObserver* observer = nullptr;
  NavigationFilter filter = {};
  std::string address = {};
  bool own_page = false;
  RetryObserver* retry_observer = nullptr;
  // What resend_failed_form answers.
  bool can_resend_form = true;
  // What was asked of the engine, in order: "load <address>",
  // "show_page <address>", "check_before_close" and "resend_failed_form";
  // the pages shown are in `pages`. A test answers a check by posting
  // PageLeaveAnswered to the loop.
  std::vector<std::string> calls = {};
  std::vector<std::string> pages = {};
  DownloadGate* download_gate = nullptr;
  PageFrameObserver* frame_observer = nullptr;
  // The gate's decision on each download a page started, in the order made.
  std::vector<bool> downloads_decided = {};
  // The questions asked (ask_page_question), and the answer to the last.
  std::vector<PageQuestion> questions = {};
  std::move_only_function<void(PageAnswer answer)> question_answer = {};
  // The watch_page observer, while a watch lives. It hears from the main
  // loop (headless::run_main_queue) of each load, which ends as it starts:
  // the address, then the load's end.
  PageObserver* page_observer = nullptr;
  // Shared with the work queued for the observer, which finds it false once
  // the view is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The browsing section and the page operations it asks for.
struct BrowsingControls::Impl {
  shell::BrowsingMenu menu;
  std::string link_item_title;
  BrowsingDelegate& delegate;
  // What was asked, in order: "go_back", "go_forward", "reload", "find",
  // "print", "copy_text <text>", "show_about <product name>", "run_page_script
  // <script>" and "set_title <item id> <title>".
  std::vector<std::string> calls = {};
  // The scripts' answers not given yet, oldest first (headless::answer_script).
  std::deque<std::move_only_function<void(std::optional<std::string>)>> pending_scripts = {};
};

namespace headless {

// The controls attach_browsing_controls made last; null before the first
// and once they are gone.
BrowsingControls::Impl* last_browsing_controls();

// The page answers the oldest script still waiting with `value`.
void answer_script(BrowsingControls::Impl& controls, std::optional<std::string> value);

// The view create_web_view made last; null before the first.
WebView::Impl* last_web_view();

// Tells the view's page observer, from the main loop, what its main frame
// shows now: its address, and that no load is under way.
void report_page(WebView::Impl& view);

// A page in `view` posts the string `message` on the message channel, as
// UTF-16 code units the way a page's script holds it, or as UTF-8 text. The
// view keeps the sink's promise: a message over MAX_PAGE_MESSAGE_LENGTH is
// dropped with one line on standard error, unpaired surrogates (and bytes
// that are not UTF-8) arrive as U+FFFD.
void post_message(WebView::Impl& view, std::u16string_view message);
void post_message(WebView::Impl& view, std::string_view message);
// The same from the frame `from` names (platform/page_frames.hpp); the two
// above post from the page's own document.
void post_message(WebView::Impl& view, std::u16string_view message, FrameChain from);
// A click the window reported (click(window)) landed in the frame `chain`
// names.
void activate_in_frame(WebView::Impl& view, FrameChain chain);

// A page in `view` starts a navigation to `address`: the view's filter keeps
// the page, or the view loads the address. True when the filter kept it.
bool navigate(WebView::Impl& view, const std::string& address);

// The desktop's application for `scheme` addresses, by its name; with none
// it has none, as at the start.
void set_scheme_handler(const std::string& scheme, std::optional<std::string> name);

// A page in `view` starts a download; the gate's decision, now or later,
// goes to `view.downloads_decided`. Without a gate it is dropped.
void start_download(WebView::Impl& view);

// The engine's load of the view's address fails, or its web process ends.
void fail_load(WebView::Impl& view, const LoadFailure& failure);
void end_web_process(WebView::Impl& view, ProcessEnd why);

// The system reports the network reachable again.
void network_returns(WebView::Impl& view);

// Runs the work queued on the main loop, in order, and what it queues in
// turn. Returns how many pieces ran.
int run_main_queue();

// Runs every DelayedWork waiting, as if its delay had passed. Returns how
// many ran.
int run_delayed_work();

// The running loop's part, once nothing else is left: waits until the
// soonest DelayedWork is due and runs it. False when none waits.
bool run_soonest_delayed_work();

// The window system reports `window` in (or out of) full screen, as it does
// at the end of a transition or on the window manager's own key.
void report_full_screen(NativeWindow& window, bool full_screen);

// The user presses a button on the content of `window` and holds it; a
// click presses and releases it.
void press(NativeWindow& window);
void release(NativeWindow& window);
void click(NativeWindow& window);

// The user presses Escape in `window`; whether the window used it up.
bool press_escape(NativeWindow& window);

}  // namespace headless
}  // namespace quillmere::platform
