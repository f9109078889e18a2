#include "platform/gtk/web_view/link_context_menu.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/gtk/glib/c_callback.hpp"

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

}  // namespace

LinkContextMenu::LinkContextMenu(WebKitWebView* view, std::string title, LinkChosen chosen)
    : title_(std::move(title)),
      chosen_(std::move(chosen)),
      action_(adopt(g_simple_action_new("open-link-elsewhere", G_VARIANT_TYPE_STRING))) {
  activated_.emplace(action_.get(), "activate", G_CALLBACK(on_activate), this);
  context_menu_.emplace(view, "context-menu", G_CALLBACK(on_context_menu), this);
}

gboolean LinkContextMenu::on_context_menu(WebKitWebView*, WebKitContextMenu* menu,
                                          WebKitHitTestResult* hit, gpointer self) noexcept {
  return guard_c_callback("the context menu", [&]() -> gboolean {
    static_cast<LinkContextMenu*>(self)->edit(menu, hit);
    // The engine shows the menu as edited.
    return FALSE;
  });
}

void LinkContextMenu::on_activate(GSimpleAction*, GVariant* address, gpointer self) noexcept {
  guard_c_callback("the context menu's link item", [&] {
    static_cast<LinkContextMenu*>(self)->chosen_(g_variant_get_string(address, nullptr));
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
