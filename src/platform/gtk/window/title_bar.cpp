#include "platform/title_bar.hpp"

#include <utility>

#include "platform/gtk/window/native_window_impl.hpp"

namespace quillmere::platform {

void set_title_bar_look(NativeWindow& window, const std::optional<TitleBarLook>& look) {
  window.impl().controls->set_look(look);
}

void set_load_progress(NativeWindow& window, std::optional<double> fraction) {
  window.impl().controls->set_load_progress(fraction);
}

void set_off_site_bar(NativeWindow& window, const std::optional<OffSiteBar>& bar) {
  window.impl().controls->set_off_site(bar);
}

void set_home_button_handler(NativeWindow& window, std::move_only_function<void()> pressed) {
  window.impl().controls->set_home_handler(std::move(pressed));
}

void set_browser_button_handler(NativeWindow& window, std::move_only_function<void()> pressed) {
  window.impl().controls->set_browser_handler(std::move(pressed));
}

}  // namespace quillmere::platform
