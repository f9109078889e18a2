// The main window's attributes at creation, as a model the backend applies.
#pragma once

#include <cstdint>

#include "shell/flag_set.hpp"

namespace quillmere::shell {

// The values of the chosen window entry that reach the window.
struct WindowOptions {
  // Logical points.
  double width = 0;
  double height = 0;
  bool resizable = false;
  bool fullscreen = false;
  bool transparent = false;
};

// Style-mask bits, with the values macOS gives them.
enum class StyleMaskBit : std::uint32_t {
  Titled = 1U << 0,
  Closable = 1U << 1,
  Miniaturizable = 1U << 2,
  Resizable = 1U << 3,
  FullSizeContentView = 1U << 15,
};

template <>
inline constexpr bool is_flag_enum<StyleMaskBit> = true;

using StyleMask = FlagSet<StyleMaskBit>;

struct ContentSize {
  double width = 0;
  double height = 0;
  bool operator==(const ContentSize&) const = default;
};

struct WindowAttributes {
  ContentSize content_size;
  // Titled, closable, miniaturizable, full-size content view, and
  // resizable when the entry says so.
  StyleMask style_mask;
  // The page runs under the title bar, with the window controls over it.
  bool see_through_title_bar = false;
  bool title_hidden = true;
  bool opens_full_screen = false;
  bool operator==(const WindowAttributes&) const = default;
};

WindowAttributes window_attributes(const WindowOptions& options);

}  // namespace quillmere::shell
