/*
 * Chooses the title bar's background and glyph colour from the page's colour. A translucent colour
 * is first flattened over white, then black and white are compared against the result by contrast
 * ratio, which is built on relative luminance. The functions keep no state.
 */
#include "window/title_bar_look.hpp"

#include <algorithm>
#include <cmath>

namespace quillmere::window {
namespace {

// Black and white: whichever background the page gives, one of them keeps 4.5:1 or more.
constexpr shell::Colour DARK_GLYPHS{0, 0, 0};
constexpr shell::Colour LIGHT_GLYPHS{1, 1, 1};

// WCAG 2.x, "relative luminance": the sRGB channel made linear.
double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double clamped(double channel) { return std::clamp(channel, 0.0, 1.0); }

}  // namespace

double relative_luminance(const shell::Colour& colour) {
  return 0.2126 * linear(clamped(colour.red)) + 0.7152 * linear(clamped(colour.green)) +
         0.0722 * linear(clamped(colour.blue));
}

double contrast_ratio(const shell::Colour& first, const shell::Colour& second) {
  const double a = relative_luminance(first);
  const double b = relative_luminance(second);
  // The larger luminance goes on top, so the order of the arguments does not matter. The 0.05 also
  // keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::optional<platform::TitleBarLook> title_bar_look(std::optional<shell::Colour> page_colour) {
  if (!page_colour || page_colour->alpha <= 0) return std::nullopt;
  const double alpha = clamped(page_colour->alpha);
  const auto over_white = [alpha](double channel) {
    // Black at alpha 0.5 becomes 0 * 0.5 + 0.5 = 0.5 in each channel.
    return clamped(channel) * alpha + (1 - alpha);
  };
  const shell::Colour background{over_white(page_colour->red), over_white(page_colour->green),
                                 over_white(page_colour->blue)};
  // A grey of 0.5 has a luminance of about 0.214, so black scores about 5.3 and white about 4.0:
  // dark glyphs. A tie goes to dark too.
  const bool dark =
      contrast_ratio(background, DARK_GLYPHS) >= contrast_ratio(background, LIGHT_GLYPHS);
  return platform::TitleBarLook{.background = background,
                                .glyphs = dark ? DARK_GLYPHS : LIGHT_GLYPHS};
}

}  // namespace quillmere::window
