#include "platform/gtk/keys/window_keys.hpp"

#include <utility>

#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform::gtk {
namespace {

const WindowKey* matching_key(const std::vector<WindowKey>& keys, GdkEvent* event) {
  for (const auto& key : keys) {
    if (gtk_shortcut_trigger_trigger(key.trigger.get(), event, FALSE) == GDK_KEY_MATCH_EXACT) {
      return &key;
    }
  }
  return nullptr;
}

GtkEventController* capturing_key_controller(GtkWindow* window) {
  GtkEventController* controller = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  gtk_widget_add_controller(GTK_WIDGET(window), controller);
  return controller;
}

}  // namespace

WindowKeys::WindowKeys(GtkWindow* window, std::vector<WindowKey> keys)
    : keys_(std::move(keys)),
      key_pressed_(capturing_key_controller(window), "key-pressed", G_CALLBACK(on_key_pressed),
                   this) {}

gboolean WindowKeys::on_key_pressed(GtkEventControllerKey* controller, guint, guint,
                                    GdkModifierType, gpointer self) noexcept {
  return guard_c_callback("a window key", [&]() -> gboolean {
    return static_cast<WindowKeys*>(self)->handle(controller) ? GDK_EVENT_STOP
                                                              : GDK_EVENT_PROPAGATE;
  });
}

// Runs first, in the window's capture phase. WebKitWebView takes every
// press, sends it to the page and answers that it handled it; when the page
// leaves the press unhandled (no preventDefault, no editing command of the
// engine's own), WebKit sends the same event through the window again, and
// this time the view lets it pass. So a press the view does not take is one
// the page left unhandled.
bool WindowKeys::handle(GtkEventControllerKey* controller) {
  GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(controller));
  const WindowKey* key = event ? matching_key(keys_, event) : nullptr;
  if (!key) return false;

  GtkWidget* window = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(controller));
  GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
  const bool taken = focus && gtk_event_controller_key_forward(controller, focus);
  bool run = false;
  switch (key->order) {
    case shell::KeyOrder::UnhandledByPage:
      run = !taken;
      break;
    case shell::KeyOrder::AfterPage:
      run = ran_for_.first_sight(event);
      break;
  }
  if (run) key->run();
  return true;
}

}  // namespace quillmere::platform::gtk
