#include "platform/gtk/keys/user_activation_watch.hpp"

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/keys/events_first.hpp"

namespace quillmere::platform::gtk {

UserActivationWatch::UserActivationWatch(GtkWidget* content, WindowObserver* const& observer)
    : observer_(observer), events_(connect_events_first(content, G_CALLBACK(on_event), this)) {}

// HTML's activation-triggering input events: a press of any mouse button, a
// key press other than Escape or a modifier alone, the end of a touch. A key
// press the view hands back counts once.
bool UserActivationWatch::activates(GdkEvent* event) {
  switch (gdk_event_get_event_type(event)) {
    case GDK_BUTTON_PRESS:
    case GDK_TOUCH_END:
      return true;
    case GDK_KEY_PRESS:
      return gdk_key_event_get_keyval(event) != GDK_KEY_Escape &&
             !gdk_key_event_is_modifier(event) && counted_keys_.first_sight(event);
    default:
      return false;
  }
}

gboolean UserActivationWatch::on_event(GtkEventControllerLegacy*, GdkEvent* event,
                                       gpointer self) noexcept {
  return guard_c_callback("a user activation", [&] {
    auto& watch = *static_cast<UserActivationWatch*>(self);
    if (watch.observer_ && watch.activates(event)) watch.observer_->user_activated();
    return FALSE;
  });
}

}  // namespace quillmere::platform::gtk
