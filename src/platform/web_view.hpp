// The web view a backend builds into the main window from the portable
// settings. Everything here runs on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/native_window.hpp"
#include "platform/web_engine.hpp"
#include "platform/web_view_settings.hpp"

namespace quillmere::platform {

// The longest page message, in UTF-16 code units, that reaches the sink:
// room for the longest browser address twice over.
constexpr std::size_t MAX_PAGE_MESSAGE_LENGTH = 16384;

// Receives each string a page posts on the settings' message channel: on the
// main thread, once per message, in the order the engine delivers them, as
// an owned UTF-8 copy with its length (a NUL inside does not cut it short),
// each unpaired UTF-16 surrogate in it turned into U+FFFD. Bodies that are
// not strings (numbers, objects, null) never reach it. A string longer than
// MAX_PAGE_MESSAGE_LENGTH never reaches it either: it is dropped before it is
// copied, with one line on standard error. Nothing goes back to the page.
using MessageSink = std::move_only_function<void(std::string message)>;

// Asked on the main thread about each navigation the view's pages start, in
// any frame or for a new window, before the engine goes on with it: true
// keeps the page where it was, and the navigation goes no further. Whatever
// it answers, window.open and links to new windows open no window.
using NavigationFilter = std::move_only_function<bool(const std::string& address)>;

// Why a load of the main frame failed, as far as the engine tells.
enum class LoadFailureKind { ConnectionRefused, HostNotFound, TimedOut, NoNetwork, Other };

struct LoadFailure {
  LoadFailureKind kind;
  // The engine's own words, for the kinds it does not name.
  std::string message;
  // The load was the page's form sent with POST (failed_form.hpp).
  bool form_submission = false;
};

// Why the engine's web process ended without being asked to.
enum class ProcessEnd { Crashed, ExceededMemoryLimit };

// Told what happens to the view's pages. Called on the main thread, outside
// any call into the view. The view shows no page of the engine's own after
// a failed load or an ended web process: the observer hears of them and
// decides what the view shows.
class WebViewObserver {
 public:
  // The main frame's load of `address` failed. Loads that were stopped,
  // replaced by another or turned away by the view's own policy (a response
  // it does not show) are no failure.
  virtual void load_failed(const std::string& address, const LoadFailure& failure) = 0;
  // The web process ended abnormally while the view showed `address`; the
  // view stays blank until it is told what to load.
  virtual void web_process_ended(const std::string& address, ProcessEnd why) = 0;
  // The system reports the network reachable, after a change.
  virtual void network_available() = 0;

 protected:
  ~WebViewObserver() = default;
};

// The engine's view with its handlers. Lives until the process ends; the
// window keeps showing it as its content.
class WebView {
 public:
  struct Impl;

  explicit WebView(std::unique_ptr<Impl> impl);
  WebView(WebView&&) noexcept;
  WebView& operator=(WebView&&) noexcept;
  ~WebView();

  // Borrowed; must outlive the view. Null stops the notifications.
  void set_observer(WebViewObserver* observer);

  // The address the view shows or is loading; empty before the first load.
  std::string address() const;
  // Loads `address`, an absolute URL.
  void load(const std::string& address);
  // Shows `html` standing in for `address`: the page's location and history
  // entry are `address`, so reloading the page loads `address` again.
  void show_page(const std::string& address, const std::string& html);
  // From show_page until the next load starts.
  bool shows_own_page() const;
  // Replaces the filter; an empty one lets every navigation go on.
  void set_navigation_filter(NavigationFilter filter);
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Before: `engine` comes from start_web_engine; `window` comes from
// create_native_window and has no web view yet; `settings.start_address` is
// an absolute URL.
//
// After: a view of the system web engine fills the window's content area
// (below the title bar) and follows its resizing and full screen; it has
// the keyboard focus and has started loading `settings.start_address`;
// every posted string goes to `sink`, which the view owns. The view keeps
// the promises of this header (the sink, the navigation filter, the
// observer) and of each capability's own:
// - web_view_settings.hpp: the engine settings and the user scripts;
// - website_data.hpp: where the website data is kept;
// - page_input.hpp: clicks on the inactive window, the menu's editing
//   items, spell checking;
// - script_dialogs.hpp: alert, confirm, prompt and the leave-page question;
// - file_chooser.hpp: a page's file input;
// - permission_requests.hpp: camera, microphone, screen and notification
//   permission;
// - page_notifications.hpp: a page's notifications on the desktop;
// - download_gate.hpp: downloads;
// - browsing.hpp: the find bar;
// and, asked for with their own calls: page_question.hpp, page_frames.hpp,
// page_watch.hpp, close_check.hpp, failed_form.hpp.
[[nodiscard]] WebView create_web_view(WebEngine& engine, NativeWindow& window,
                                      const WebViewSettings& settings,
                                      const WebViewOptions& options, MessageSink sink);

}  // namespace quillmere::platform
