// The web view a backend builds into the main window from the portable
// settings. Everything here runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/native_window.hpp"
#include "platform/web_view_settings.hpp"

namespace quillmere::platform {

// Receives each string a page posts on the settings' message channel: on the
// main thread, once per message, in the order the engine delivers them, as
// an owned UTF-8 copy with its length (a NUL inside does not cut it short).
// Bodies that are not strings (numbers, objects, null) never reach it.
// Nothing goes back to the page.
using MessageSink = std::move_only_function<void(std::string message)>;

// The engine's view with its handlers. Lives until the process ends; the
// window keeps showing it as its content.
class WebView {
 public:
  struct Impl;

  explicit WebView(std::unique_ptr<Impl> impl);
  WebView(WebView&&) noexcept;
  WebView& operator=(WebView&&) noexcept;
  ~WebView();

 private:
  std::unique_ptr<Impl> impl_;
};

// Before: `window` comes from create_native_window and has no web view yet;
// `settings.start_address` is an absolute URL.
//
// After: a view of the system web engine fills the window's content area
// (under the floating window controls, or below the title bar) and follows
// its resizing and full screen; it has the keyboard focus and has started
// loading `settings.start_address`. The backend guarantees:
// - the engine settings as given: user agent for every request and for
//   navigator.userAgent, developer tools off, back/forward gestures, Tab
//   reaching links, media capture allowed to ask;
// - `settings.user_scripts`, in order, at document start in every frame;
// - website data (cookies, local storage, cache) kept persistently under the
//   application's own data and cache folders, so it survives a restart;
// - the UI policy: alert shows nothing, confirm answers false, prompt
//   answers null, a page being left goes without asking; window.open and
//   links to new windows open nothing; nothing is ever downloaded; a file
//   input opens the system's file chooser, modal to the window, with no type
//   filter; camera or microphone capture starts only after the user allowed
//   it in a prompt that names the page's origin, asked once per request;
// - a click on the inactive window reaches the page;
// - the menu's Copy, Cut, Paste, Undo, Redo and Select All act on the page;
// - every posted string goes to `sink`, which the view owns.
WebView create_web_view(NativeWindow& window, const WebViewSettings& settings,
                        const WebViewOptions& options, MessageSink sink);

}  // namespace quillmere::platform
