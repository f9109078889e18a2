// The page's say before the program ends (platform/close_check.hpp) on
// WebKitGTK: webkit_web_view_try_close runs the page's beforeunload handlers,
// whose question ScriptDialogs asks; the view's "close" says the page let go.
#pragma once

#include <webkit/webkit.h>

#include <optional>

#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/web_view/script_dialogs.hpp"
#include "platform/gtk/window/event_loop_impl.hpp"

namespace quillmere::platform::gtk {

class CloseCheck {
 public:
  // All three must outlive this.
  CloseCheck(WebKitWebView* view, ScriptDialogs& dialogs, EventLoop::Impl& loop);
  CloseCheck(const CloseCheck&) = delete;
  CloseCheck& operator=(const CloseCheck&) = delete;

  // Posts PageLeaveAnswered to the loop once the page has answered.
  void start();

 private:
  static void on_close(WebKitWebView*, gpointer self) noexcept;
  void answered(bool leave);

  WebKitWebView* view_;
  EventLoop::Impl& loop_;
  bool checking_ = false;
  std::optional<SignalConnection> close_;
};

}  // namespace quillmere::platform::gtk
