// Which frame of the view's page a dialog, a message or a click comes from.
// WebKitGTK tells neither a script dialog's frame nor a script message's.
// So every frame gets, in the page's world, wrappers of alert, confirm,
// prompt and the message channel's postMessage that first fire an event at
// the document; a script of a world of our own in the same frame hears it
// first, as it hears the frame's real clicks and keys, and posts the frame's
// origins on a channel of that world. A page's scripts reach neither the
// world nor its channel, and can fire events only in their own frames: a
// frame can only ever name itself.
#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/page_frames.hpp"

namespace quillmere::platform::gtk {

class FrameReports {
 public:
  // Adds the scripts and the channel to `view`, which outlives this, for
  // its message channel `channel`. Made before the message sink is
  // connected: each message's frame is told before the sink has it.
  FrameReports(WebKitWebView* view, std::string_view channel);
  FrameReports(const FrameReports&) = delete;
  FrameReports& operator=(const FrameReports&) = delete;

  // Borrowed; null stops the reports.
  void set_observer(PageFrameObserver* observer) { observer_ = observer; }

  // The frame the newest dialog's document said it asks from, once: none
  // when no document said so (one the wrapper did not reach, such as a new
  // frame's first empty one).
  std::optional<FrameChain> take_dialog_frame() { return std::exchange(dialog_, std::nullopt); }

 private:
  static void on_report(WebKitUserContentManager* manager, JSCValue* report,
                        gpointer self) noexcept;
  static void on_message(WebKitUserContentManager* manager, JSCValue* message,
                         gpointer self) noexcept;

  PageFrameObserver* observer_ = nullptr;
  std::optional<FrameChain> dialog_;
  std::optional<FrameChain> message_;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
