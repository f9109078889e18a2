// What the event-loop callback and the page message handler may ask of the
// main window, on the main thread. The main window implements it; tests
// use a double.
#pragma once

#include <expected>

#include "shell/full_screen_mode.hpp"
#include "shell/user_activation.hpp"

namespace quillmere::shell {

class WindowControls {
 public:
  virtual ~WindowControls() = default;

  virtual bool is_minimised() const = 0;
  virtual void minimise() = 0;
  // Shown and not minimised.
  virtual bool is_visible() const = 0;

  virtual FullScreenMode full_screen_mode() const = 0;
  // Records the mode at once; the visible transition runs later on the main loop.
  virtual void set_full_screen_mode(const FullScreenMode& mode) = 0;
  // Borderless full screen on the page's request. Escape leaves it, whatever
  // the page does with the key: as in browsers, a page cannot keep the user
  // in full screen.
  virtual void enter_page_full_screen() = 0;

  // Moves the window with the pointer, from the press being handled.
  virtual void drag() = 0;

  // Allows one page request that needs the user's recent click or key press
  // on the view, and uses that activation up.
  virtual std::expected<void, ActivationRefusal> consume_user_activation() = 0;
};

}  // namespace quillmere::shell
