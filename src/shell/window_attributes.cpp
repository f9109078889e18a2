/*
 * Derives the creation attributes from the options; the hidden title and four of the style bits
 * don't depend on them.
 */
#include "shell/window_attributes.hpp"

namespace quillmere::shell {

WindowAttributes window_attributes(const WindowOptions& options) {
  StyleMask mask = StyleMaskBit::Titled | StyleMaskBit::Closable | StyleMaskBit::Miniaturizable |
                   StyleMaskBit::FullSizeContentView;
  // The mask is 32775 before this and 32783 with the resizable bit, 8.
  if (options.resizable) mask = mask | StyleMaskBit::Resizable;
  return WindowAttributes{
      .content_size = {options.width, options.height},
      .style_mask = mask,
      .see_through_title_bar = options.transparent,
      .title_hidden = true,
      .opens_full_screen = options.fullscreen,
  };
}

}  // namespace quillmere::shell
