// Which document of the view an alert, confirm or prompt comes from.
// WebKitGTK's script dialog tells its text but not its frame. So every
// frame gets a wrapper of the three that, before the dialog, tells a script
// of a world of our own in the same frame, and that script posts the
// frame's origin on a channel of that world. A page's scripts reach neither
// the world nor its channel: a frame can only ever name itself.
#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/gtk/signal_connection.hpp"

namespace quillmere::platform::gtk {

class DialogOrigins {
 public:
  // Adds the scripts and the channel to `view`, which outlives this.
  explicit DialogOrigins(WebKitWebView* view);
  DialogOrigins(const DialogOrigins&) = delete;
  DialogOrigins& operator=(const DialogOrigins&) = delete;

  // The origin the newest dialog's frame posted, once: none when no frame
  // said it asks (a document the wrapper did not reach, such as a new
  // frame's first empty one).
  std::optional<std::string> take() { return std::exchange(announced_, std::nullopt); }

 private:
  static void on_announced(WebKitUserContentManager* manager, JSCValue* origin,
                           gpointer self) noexcept;

  std::optional<std::string> announced_;
  SignalConnection announcements_;
};

}  // namespace quillmere::platform::gtk
