// The browser hand-over the user asks for (the menu's Open in Browser, the
// title bar's button, the context menu's link item): unlike a page's
// "open_browser", which the page is never told the end of, the user who
// asked is told in the window when no browser took the address.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/page_question.hpp"
#include "web/browser_launcher.hpp"

namespace quillmere::web {

// What the user who asked for `address` in the browser is told when `error`
// kept it from any: a note with a Close button only.
platform::PageQuestion no_browser_note(const std::string& address, const LaunchError& error);

class ChosenBrowserOpener {
 public:
  // Shows a note in the window; `closed` runs once, when the user has
  // closed it or it went with the window.
  using Tell = std::move_only_function<void(platform::PageQuestion note,
                                            std::move_only_function<void()> closed)>;

  explicit ChosenBrowserOpener(Tell tell);
  ChosenBrowserOpener(const ChosenBrowserOpener&) = delete;
  ChosenBrowserOpener& operator=(const ChosenBrowserOpener&) = delete;

  // Hands `address` to the browser launcher, as the user's own action: no
  // page activation is needed. Anything but a web address, such as the
  // program's own page or a mail link, is not a browser's: one line on
  // standard error. A failure is one line on standard error and, unless a
  // note is still open, a note; an answer that comes once this is gone is
  // only the line.
  void open(const std::string& address);

 private:
  void failed(const std::string& address, const LaunchError& error);

  Tell tell_;
  bool telling_ = false;
  std::shared_ptr<ChosenBrowserOpener*> self_ = std::make_shared<ChosenBrowserOpener*>(this);
};

}  // namespace quillmere::web
