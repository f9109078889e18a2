// Which frame of the view's page a click or a message came from, so that a
// frame can use only a click made in it or in a frame inside it (HTML's
// activation notification: a click counts for the frame and the frames that
// hold it, never for the frames it holds). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/web_view.hpp"

namespace quillmere::platform {

// A frame and the frames that hold it, by their origins ("https://a.example",
// "null" for an opaque one): the frame's own first, the page's last.
struct FrameChain {
  std::vector<std::string> origins;
};

class PageFrameObserver {
 public:
  // A real click, key press or touch landed in the frame `chain` names,
  // after the window reported it (WindowObserver::user_activated).
  virtual void activated_in(FrameChain chain) = 0;
  // The next string the view hands its MessageSink comes from the frame
  // `chain` names; none for a document the backend could not tell.
  virtual void message_from(std::optional<FrameChain> chain) = 0;

 protected:
  ~PageFrameObserver() = default;
};

// Borrowed; must outlive the view. Null stops the reports.
void set_page_frame_observer(WebView& view, PageFrameObserver* observer);

}  // namespace quillmere::platform
