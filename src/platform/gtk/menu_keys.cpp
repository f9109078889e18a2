#include "platform/gtk/menu_keys.hpp"

#include <algorithm>
#include <deque>
#include <memory>

namespace quillmere::platform::gtk {
namespace {

struct EventUnref {
  void operator()(GdkEvent* event) const { gdk_event_unref(event); }
};

struct WindowKeys {
  // Borrowed: both live until the process ends.
  GtkApplication* application;
  const std::vector<MenuKey>* keys;
  // The presses whose AfterPage item ran and which WebKit may still hand
  // back: it sends a press the page left unhandled through the window again
  // as the same event, once the page has answered, and a slow page can
  // answer after later presses. A press the page handled never comes back,
  // so only the newest few are kept.
  std::deque<std::unique_ptr<GdkEvent, EventUnref>> ran_for;
};

constexpr std::size_t MAX_PRESSES_AWAITED = 8;

// True, and forgets the press, when the item already ran for it.
bool take_ran_for(WindowKeys& state, GdkEvent* event) {
  const auto found =
      std::ranges::find(state.ran_for, event, &std::unique_ptr<GdkEvent, EventUnref>::get);
  if (found == state.ran_for.end()) return false;
  state.ran_for.erase(found);
  return true;
}

void remember_ran_for(WindowKeys& state, GdkEvent* event) {
  if (state.ran_for.size() == MAX_PRESSES_AWAITED) state.ran_for.pop_front();
  state.ran_for.emplace_back(gdk_event_ref(event));
}

const MenuKey* matching_key(const std::vector<MenuKey>& keys, GdkEvent* event) {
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
  const MenuKey* key = event ? matching_key(*state.keys, event) : nullptr;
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
      run = !take_ran_for(state, event);
      if (run) remember_ran_for(state, event);
      break;
  }
  if (run) {
    g_action_group_activate_action(G_ACTION_GROUP(state.application), key->action.c_str(), nullptr);
  }
  return GDK_EVENT_STOP;
}

void free_window_keys(gpointer state, GClosure*) noexcept {
  delete static_cast<WindowKeys*>(state);
}

}  // namespace

void install_menu_keys(GtkWindow* window, GtkApplication* application,
                       const std::vector<MenuKey>& keys) {
  GtkEventController* controller = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  g_signal_connect_data(controller, "key-pressed", G_CALLBACK(on_key_pressed),
                        new WindowKeys{application, &keys, {}}, free_window_keys, GConnectFlags{});
  gtk_widget_add_controller(GTK_WIDGET(window), controller);
}

}  // namespace quillmere::platform::gtk
