// What the view's main frame shows, as the portable window follows it for
// the title bar: the address, the page's colour and how far a load is.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/web_view.hpp"
#include "shell/colour.hpp"

namespace quillmere::platform {

// Called on the main thread, outside any call into the view.
class PageObserver {
 public:
  // The main frame's address changed (a load, a history step, a fragment).
  virtual void page_address_changed(const std::string& address) = 0;
  // The page's colour: its theme colour (HTML's <meta name="theme-color">)
  // where it has one, else the colour at its top edge; nothing when not known.
  virtual void page_colour_changed(std::optional<shell::Colour> colour) = 0;
  // How far the main frame's load is, from 0 to 1; nothing once it ended.
  virtual void load_progress_changed(std::optional<double> fraction) = 0;

 protected:
  ~PageObserver() = default;
};

// Tells the observer until it is destroyed.
class PageWatch {
 public:
  struct Impl;

  explicit PageWatch(std::unique_ptr<Impl> impl);
  PageWatch(PageWatch&&) noexcept;
  PageWatch& operator=(PageWatch&&) noexcept;
  ~PageWatch();

 private:
  std::unique_ptr<Impl> impl_;
};

// `observer` must outlive the watch.
[[nodiscard]] PageWatch watch_page(WebView& view, PageObserver& observer);

}  // namespace quillmere::platform
