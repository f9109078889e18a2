#include "platform/gtk/window/full_screen_requests.hpp"

#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform::gtk {
namespace {

// How long a full-screen request may go unanswered. A compositor or window
// manager that refuses one changes nothing (on Wayland a configure event
// without the new state, on X11 without a window manager no event at all),
// so GTK reports nothing either; the window's state as it is then ends the
// transition, or the requests after it would wait behind it for good.
constexpr guint FULL_SCREEN_ANSWER_MS = 1000;

FullScreenRequests& requests_of(gpointer self) { return *static_cast<FullScreenRequests*>(self); }

}  // namespace

FullScreenRequests::FullScreenRequests(GtkWindow* window, WindowObserver* const& observer)
    : window_(window),
      observer_(observer),
      full_screen_changed_(window, "notify::fullscreened", G_CALLBACK(on_full_screen_changed),
                           this) {}

FullScreenRequests::~FullScreenRequests() {
  if (unanswered_ != 0) g_source_remove(unanswered_);
}

void FullScreenRequests::enter() {
  if (observer_) observer_->full_screen_starting(true);
  gtk_window_fullscreen(window_);
  await_answer();
}

void FullScreenRequests::leave() {
  if (observer_) observer_->full_screen_starting(false);
  gtk_window_unfullscreen(window_);
  await_answer();
}

void FullScreenRequests::toggle() {
  if (gtk_window_is_fullscreen(window_)) {
    leave();
  } else {
    enter();
  }
}

void FullScreenRequests::await_answer() {
  if (unanswered_ != 0) g_source_remove(unanswered_);
  unanswered_ = g_timeout_add(FULL_SCREEN_ANSWER_MS, on_unanswered, this);
}

void FullScreenRequests::answered() {
  if (unanswered_ != 0) {
    g_source_remove(unanswered_);
    unanswered_ = 0;
  }
  if (observer_) observer_->full_screen_changed(gtk_window_is_fullscreen(window_));
}

void FullScreenRequests::on_full_screen_changed(GObject*, GParamSpec*, gpointer self) noexcept {
  guard_c_callback("a full-screen change", [&] { requests_of(self).answered(); });
}

gboolean FullScreenRequests::on_unanswered(gpointer self) noexcept {
  return guard_c_callback("an unanswered full-screen request", [&] {
    auto& requests = requests_of(self);
    requests.unanswered_ = 0;
    requests.answered();
    return G_SOURCE_REMOVE;
  });
}

}  // namespace quillmere::platform::gtk
