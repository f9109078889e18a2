// The title bar above the page: what a backend draws there for the portable
// window (src/window/), which decides its colours, when a load shows and
// what it says off the app's own site. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/native_window.hpp"
#include "shell/colour.hpp"

namespace quillmere::platform {

// Opaque colours for the bar and everything drawn on it.
struct TitleBarLook {
  shell::Colour background;
  shell::Colour glyphs;
  bool operator==(const TitleBarLook&) const = default;
};

// What the bar shows while the view is on another site than the app's.
struct OffSiteBar {
  // The other site's host, as the user reads it.
  std::string host;
  // The label of the button that goes back to the app's own site.
  std::string home_label;
  // The label of the button that hands the page to the browser.
  std::string browser_label;
  bool operator==(const OffSiteBar&) const = default;
};

// The bar in `look`; nothing gives the desktop theme's own bar.
void set_title_bar_look(NativeWindow& window, const std::optional<TitleBarLook>& look);

// A thin line along the bar's lower edge, `fraction` (0 to 1) of its width;
// nothing hides it.
void set_load_progress(NativeWindow& window, std::optional<double> fraction);

// Shows the host, the home button and the browser button in the bar's
// middle; nothing hides them.
void set_off_site_bar(NativeWindow& window, const std::optional<OffSiteBar>& bar);

// Runs `pressed` on the main thread each time the user presses the home
// button; an empty function stops it. The window keeps the function.
void set_home_button_handler(NativeWindow& window, std::move_only_function<void()> pressed);

// The same for the browser button.
void set_browser_button_handler(NativeWindow& window, std::move_only_function<void()> pressed);

}  // namespace quillmere::platform
