#include "platform/gtk/window_keys.hpp"

#include <utility>

#include "platform/gtk/c_callback.hpp"
#include "platform/gtk/handed_back_presses.hpp"

namespace quillmere::platform::gtk {
namespace {

struct WindowKeys {
  std::vector<WindowKey> keys;
  // The presses whose AfterPage key ran, which WebKit may hand back.
  HandedBackPresses ran_for;
};

const WindowKey* matching_key(const std::vector<WindowKey>& keys, GdkEvent* event) {
  for (const auto& key : keys) {
    if (gtk_shortcut_trigger_trigger(key.trigger.get(), event, FALSE) == GDK_KEY_MATCH_EXACT) {
      return &key;
    }
  }
  return nullptr;
}

// Runs first, in the window's capture phase. WebKitWebView takes every
// press, sends it to the page and answers that it handled it; when the page
// leaves the press unhandled (no preventDefault, no editing command of the
// engine's own), WebKit sends the same event through the window again, and
// this time the view lets it pass. So a press the view does not take is one
// the page left unhandled.
gboolean on_key_pressed(GtkEventControllerKey* controller, guint, guint, GdkModifierType,
                        gpointer data) noexcept {
  auto& state = *static_cast<WindowKeys*>(data);
  GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(controller));
  const WindowKey* key = event ? matching_key(state.keys, event) : nullptr;
  if (!key) return GDK_EVENT_PROPAGATE;

  GtkWidget* window = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(controller));
  GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
  const bool taken = focus && gtk_event_controller_key_forward(controller, focus);
  bool run = false;
  switch (key->order) {
    case shell::KeyOrder::UnhandledByPage:
      run = !taken;
      break;
    case shell::KeyOrder::AfterPage:
      run = state.ran_for.first_sight(event);
      break;
  }
  if (run) guard_c_callback("a window key", key->run);
  return GDK_EVENT_STOP;
}

void free_window_keys(gpointer state, GClosure*) noexcept {
  delete static_cast<WindowKeys*>(state);
}

}  // namespace

void install_window_keys(GtkWindow* window, std::vector<WindowKey> keys) {
  GtkEventController* controller = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  g_signal_connect_data(controller, "key-pressed", G_CALLBACK(on_key_pressed),
                        new WindowKeys{std::move(keys), {}}, free_window_keys, GConnectFlags{});
  gtk_widget_add_controller(GTK_WIDGET(window), controller);
}

}  // namespace quillmere::platform::gtk
