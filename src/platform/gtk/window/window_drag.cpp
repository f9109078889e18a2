#include "platform/gtk/window/window_drag.hpp"

#include <utility>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/keys/events_first.hpp"

namespace quillmere::platform::gtk {

WindowDrag::WindowDrag(GtkWindow* window, WindowObserver* const& observer)
    : window_(window),
      observer_(observer),
      events_(connect_events_first(GTK_WIDGET(window), G_CALLBACK(on_event), this)) {}

// A move started after the release would leave the window manager holding
// the pointer and swallowing the next presses. The events go on to the
// content untouched.
gboolean WindowDrag::on_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer self) noexcept {
  return guard_c_callback("a pointer press", [&] {
    auto& drag = *static_cast<WindowDrag*>(self);
    const GdkEventType type = gdk_event_get_event_type(event);
    if (type == GDK_BUTTON_RELEASE && drag.held_ &&
        gdk_button_event_get_button(event) == drag.held_->button) {
      drag.held_.reset();
    }
    if (type != GDK_BUTTON_PRESS) return FALSE;
    auto press = std::make_shared<WindowPress::Impl>();
    press->device = retain(gdk_event_get_device(event));
    press->button = gdk_button_event_get_button(event);
    gdk_event_get_position(event, &press->x, &press->y);
    press->time = gdk_event_get_time(event);
    drag.held_ = press;
    if (drag.observer_) drag.observer_->pointer_pressed(WindowPress(std::move(press)));
    return FALSE;
  });
}

void WindowDrag::begin(const WindowPress& window_press) const {
  const WindowPress::Impl* press = &window_press.impl();
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
  if (press != held_.get() || !surface || !GDK_IS_TOPLEVEL(surface)) return;
  // The release may be on its way while the page's message is handled: X11
  // answers this from the server's own pointer state. A window manager's move
  // begun after the release would wait for another one and swallow the
  // presses meanwhile.
  GdkModifierType buttons{};
  gdk_surface_get_device_position(surface, press->device.get(), nullptr, nullptr, &buttons);
  if (press->button >= 1 && press->button <= 5 &&
      (buttons & (GDK_BUTTON1_MASK << (press->button - 1))) == 0) {
    return;
  }
  gdk_toplevel_begin_move(GDK_TOPLEVEL(surface), press->device.get(),
                          static_cast<int>(press->button), press->x, press->y, press->time);
}

}  // namespace quillmere::platform::gtk
