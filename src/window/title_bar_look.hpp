// How the title bar above the page looks: in the page's own colour, so that
// bar and page read as one surface, with glyphs that keep their contrast on it.
#pragma once

#include <optional>

#include "platform/title_bar.hpp"
#include "shell/colour.hpp"

namespace quillmere::window {

// WCAG 2.x relative luminance and contrast ratio (from 1 to 21) of opaque colours.
double relative_luminance(const shell::Colour& colour);
double contrast_ratio(const shell::Colour& first, const shell::Colour& second);

// The bar for a page of `page_colour`: its background that colour, laid over
// white where it lets the canvas through (a browser's canvas is white), and
// dark or light glyphs, whichever contrasts more with it. Nothing for a
// page whose colour is not known or wholly transparent: the desktop theme's
// own bar.
std::optional<platform::TitleBarLook> title_bar_look(std::optional<shell::Colour> page_colour);

}  // namespace quillmere::window
