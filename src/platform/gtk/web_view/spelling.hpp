// Spell checking of the view's text fields, set up when it is first needed.
#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

// Enchant's dictionaries cost the UI process memory and its main thread time
// to load (benchmarks/wrapbench/README.md), and nothing can need them before
// the user first presses a key, button or touch screen on the view. So they load on that
// first press, which reaches the page only after they are in place: a
// capture-phase handler runs before the engine's own.
class SpellingOnFirstPress {
 public:
  // In the languages of the user's locale (spelling_languages). `view` must
  // outlive this.
  explicit SpellingOnFirstPress(WebKitWebView* view);

 private:
  static gboolean on_event(GtkEventControllerLegacy* controller, GdkEvent* event,
                           gpointer self) noexcept;
  void set_up();

  WebKitWebContext* context_;
  std::vector<std::string> languages_;
  // Gone once spelling is set up; the controller then stays, with no handler.
  std::optional<SignalConnection> first_press_;
};

}  // namespace quillmere::platform::gtk
