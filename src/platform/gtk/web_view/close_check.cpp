#include "platform/gtk/web_view/close_check.hpp"

#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform::gtk {

CloseCheck::CloseCheck(WebKitWebView* view, ScriptDialogs& dialogs, EventLoop::Impl& loop)
    : view_(view), loop_(loop) {
  // Also emitted for a page's window.close(), which closes nothing here.
  close_.emplace(view, "close", G_CALLBACK(on_close), this);
  // Leave is followed by "close"; Stay is heard of only here.
  dialogs.watch_leave_answers([this](bool leave) {
    if (!leave) answered(false);
  });
}

void CloseCheck::start() {
  if (checking_) return;
  checking_ = true;
  // Without a web process the view closes at once, inside this call.
  webkit_web_view_try_close(view_);
}

void CloseCheck::on_close(WebKitWebView*, gpointer self) noexcept {
  guard_c_callback("the page letting go", [&] { static_cast<CloseCheck*>(self)->answered(true); });
}

void CloseCheck::answered(bool leave) {
  if (!checking_) return;
  checking_ = false;
  loop_.post(PageLeaveAnswered{leave});
}

}  // namespace quillmere::platform::gtk
