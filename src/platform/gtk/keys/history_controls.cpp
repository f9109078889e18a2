/*
 * Binds back, forward and reload of one web view to keys and mouse buttons. The constructor turns
 * the KEYS table into WindowKeys on the window, which run each key as its order says, and puts a
 * capture-phase handler on the view itself for the buttons. Both paths keep the bare view pointer,
 * and both are disconnected when their members are destroyed.
 */
#include "platform/gtk/keys/history_controls.hpp"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/keys/events_first.hpp"
#include "platform/gtk/keys/window_keys.hpp"

namespace quillmere::platform::gtk {
namespace {

// X11's and evdev's side buttons, as GDK numbers them on either.
constexpr guint BACK_BUTTON = 8;
constexpr guint FORWARD_BUTTON = 9;

}  // namespace

HistoryControls::HistoryControls(GtkWindow* window, WebKitWebView* view) {
  using shell::KeyOrder;
  using Move = void (*)(WebKitWebView*);
  struct Key {
    // Must view a null-terminated literal, as the parser is given data() without a length.
    std::string_view trigger;
    // WebKitGTK never hands Alt with an arrow back, whatever the page does
    // with it: those run after the page in any case.
    KeyOrder order;
    Move move;
  };
  static constexpr Key KEYS[] = {
      {"<Alt>Left", KeyOrder::AfterPage, webkit_web_view_go_back},
      {"<Alt>Right", KeyOrder::AfterPage, webkit_web_view_go_forward},
      {"Back", KeyOrder::UnhandledByPage, webkit_web_view_go_back},
      {"Forward", KeyOrder::UnhandledByPage, webkit_web_view_go_forward},
      {"F5", KeyOrder::UnhandledByPage, webkit_web_view_reload},
      {"Reload", KeyOrder::UnhandledByPage, webkit_web_view_reload},
  };
  std::vector<WindowKey> keys;
  for (const Key& key : KEYS) {
    // The parser returns a reference the caller owns, so it is adopted; retain would add a second
    // one and leak the trigger.
    keys.push_back(WindowKey{adopt(gtk_shortcut_trigger_parse_string(key.trigger.data())),
                             key.order, [view, move = key.move] { move(view); }});
  }
  keys_.emplace(window, std::move(keys));

  // Before the view's own handling of the buttons.
  buttons_.emplace(connect_events_first(GTK_WIDGET(view), G_CALLBACK(on_button), view));
}

gboolean HistoryControls::on_button(GtkEventControllerLegacy*, GdkEvent* event,
                                    gpointer view) noexcept {
  return guard_c_callback("a mouse button on the view", [&]() -> gboolean {
    const GdkEventType type = gdk_event_get_event_type(event);
    // The controller delivers events of all kinds, and the button may be read only from a button
    // event, so the type is checked first.
    if (type != GDK_BUTTON_PRESS && type != GDK_BUTTON_RELEASE) return GDK_EVENT_PROPAGATE;
    const guint button = gdk_button_event_get_button(event);
    if (button != BACK_BUTTON && button != FORWARD_BUTTON) return GDK_EVENT_PROPAGATE;
    // The press alone moves; the release is swallowed without a second move, so one click goes one
    // page and the view sees neither half.
    if (type == GDK_BUTTON_PRESS) {
      auto* web_view = static_cast<WebKitWebView*>(view);
      if (button == BACK_BUTTON) {
        webkit_web_view_go_back(web_view);
      } else {
        webkit_web_view_go_forward(web_view);
      }
    }
    return GDK_EVENT_STOP;
  });
}

}  // namespace quillmere::platform::gtk
