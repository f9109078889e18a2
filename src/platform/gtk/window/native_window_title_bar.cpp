/*
 * Passes title-bar calls through to the TitleBar owned by the window's Impl, which holds the
 * widgets and handlers.
 */
#include <utility>

#include "platform/gtk/window/native_window_impl.hpp"
#include "platform/title_bar.hpp"

namespace quillmere::platform {

// Has no effect unless the window was created with a see-through title bar.
void set_title_bar_look(NativeWindow& window, const std::optional<TitleBarLook>& look) {
  window.impl().title_bar->set_look(look);
}

// No value hides the line, and others are clamped, so 1.3 shows as full.
void set_load_progress(NativeWindow& window, std::optional<double> fraction) {
  window.impl().title_bar->set_load_progress(fraction);
}

void set_off_site_bar(NativeWindow& window, const std::optional<OffSiteBar>& bar) {
  window.impl().title_bar->set_off_site(bar);
}

void set_home_button_handler(NativeWindow& window, std::move_only_function<void()> pressed) {
  window.impl().title_bar->set_home_handler(std::move(pressed));
}

void set_browser_button_handler(NativeWindow& window, std::move_only_function<void()> pressed) {
  window.impl().title_bar->set_browser_handler(std::move(pressed));
}

}  // namespace quillmere::platform
