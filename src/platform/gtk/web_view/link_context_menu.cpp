#include "platform/gtk/web_view/link_context_menu.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/keys/events_first.hpp"

namespace quillmere::platform::gtk {
namespace {

// Each would ask for a new window, which the view refuses: they do nothing.
constexpr std::array NEW_WINDOW_ACTIONS{
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
};

bool opens_a_new_window(WebKitContextMenuItem* item) {
  const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
  return std::ranges::find(NEW_WINDOW_ACTIONS, action) != NEW_WINDOW_ACTIONS.end();
}

// Marks a popover menu already watched.
constexpr const char* WATCHED_KEY = "quillmere-choices-watched";

// A GTK popover menu chooses an item on a click or on an activation key;
// other keys only move between its items.
bool may_choose(GdkEvent* event) {
  switch (gdk_event_get_event_type(event)) {
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_TOUCH_END:
      return true;
    case GDK_KEY_PRESS:
      switch (gdk_key_event_get_keyval(event)) {
        case GDK_KEY_Return:
        case GDK_KEY_ISO_Enter:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_space:
        case GDK_KEY_KP_Space:
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace

LinkContextMenu::LinkContextMenu(WebKitWebView* view, std::string title, LinkChosen chosen,
                                 ItemChosen item_chosen)
    : title_(std::move(title)),
      chosen_(std::move(chosen)),
      item_chosen_(std::move(item_chosen)),
      action_(adopt(g_simple_action_new("open-link-elsewhere", G_VARIANT_TYPE_STRING))) {
  activated_.emplace(action_.get(), "activate", G_CALLBACK(on_activate), this);
  context_menu_.emplace(view, "context-menu", G_CALLBACK(on_context_menu), this);
}

gboolean LinkContextMenu::on_context_menu(WebKitWebView* view, WebKitContextMenu* menu,
                                          WebKitHitTestResult* hit, gpointer self) noexcept {
  return guard_c_callback("the context menu", [&]() -> gboolean {
    auto& owner = *static_cast<LinkContextMenu*>(self);
    owner.edit(menu, hit);
    owner.watch_menu(view);
    // The engine shows the menu as edited.
    return FALSE;
  });
}

void LinkContextMenu::on_activate(GSimpleAction*, GVariant* address, gpointer self) noexcept {
  guard_c_callback("the context menu's link item", [&] {
    static_cast<LinkContextMenu*>(self)->chosen_(g_variant_get_string(address, nullptr));
  });
}

// The engine has made the popover it shows the menu in, as the view's
// child, by the time it asks for the menu's items (WebKitGTK 2.50 and 2.52).
void LinkContextMenu::watch_menu(WebKitWebView* view) {
  for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(view)); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (!GTK_IS_POPOVER_MENU(child) || g_object_get_data(G_OBJECT(child), WATCHED_KEY)) continue;
    g_object_set_data(G_OBJECT(child), WATCHED_KEY, this);
    menu_events_.emplace(connect_events_first(child, G_CALLBACK(on_menu_event), this));
  }
}

gboolean LinkContextMenu::on_menu_event(GtkEventControllerLegacy*, GdkEvent* event,
                                        gpointer self) noexcept {
  return guard_c_callback("the context menu's events", [&] {
    if (may_choose(event)) static_cast<LinkContextMenu*>(self)->item_chosen_();
    return FALSE;
  });
}

void LinkContextMenu::edit(WebKitContextMenu* menu, WebKitHitTestResult* hit) {
  const char* link = webkit_hit_test_result_context_is_link(hit)
                         ? webkit_hit_test_result_get_link_uri(hit)
                         : nullptr;
  // Where the new-window item of a link stood, among the items kept.
  std::optional<gint> link_position;
  std::vector<WebKitContextMenuItem*> dropped;
  gint kept = 0;
  for (GList* node = webkit_context_menu_get_items(menu); node; node = node->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(node->data);
    if (!opens_a_new_window(item)) {
      ++kept;
      continue;
    }
    if (webkit_context_menu_item_get_stock_action(item) ==
        WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW) {
      link_position = kept;
    }
    dropped.push_back(item);
  }
  for (WebKitContextMenuItem* item : dropped) webkit_context_menu_remove(menu, item);
  if (!link || !*link) return;
  WebKitContextMenuItem* elsewhere = webkit_context_menu_item_new_from_gaction(
      G_ACTION(action_.get()), title_.c_str(), g_variant_new_string(link));
  if (link_position) {
    webkit_context_menu_insert(menu, elsewhere, *link_position);
  } else {
    webkit_context_menu_append(menu, elsewhere);
  }
}

}  // namespace quillmere::platform::gtk
