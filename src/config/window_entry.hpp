// One entry of the configuration's window list. The member initializers are
// the values a key takes when the entry leaves it out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/window_address.hpp"

namespace quillmere::config {

// There is no value for "not chosen"; an entry without a theme leaves the optional member empty.
enum class Theme : std::uint8_t { Light, Dark };
enum class TitleBarStyle : std::uint8_t { Visible, Transparent, Overlay };

inline constexpr std::string_view DEFAULT_WINDOW_TITLE = "Quillmere";

// A default-constructed entry is complete, which `load_window_settings` relies on when it creates
// one before assigning the chosen entry.
struct WindowEntry {
  std::string label = "main";
  WindowAddress url = WindowAddress::app_path("index.html");
  std::optional<std::string> user_agent;
  bool file_drop_enabled = true;
  bool center = false;
  // Empty means no position was given, which stays distinct from a position of 0.
  std::optional<double> x;
  std::optional<double> y;
  // Width and height hold a number even when left out, unlike the four limits that follow.
  double width = 800;
  double height = 600;
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  bool resizable = true;
  // Braces are needed because the string constructor taking a `std::string_view` is explicit; `=`
  // would not compile.
  std::string title{DEFAULT_WINDOW_TITLE};
  bool fullscreen = false;
  bool focus = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_top = false;
  bool skip_taskbar = false;
  std::optional<Theme> theme;
  TitleBarStyle title_bar_style = TitleBarStyle::Visible;
  bool hidden_title = false;
  bool accept_first_mouse = false;
  std::optional<std::string> tabbing_identifier;
};

}  // namespace quillmere::config
