// The view's context menu without the engine's items that would open a new
// window, which this program never makes; for a link, an item that hands
// the link to someone else (the browser) in place of "Open Link in New
// Window". Tells when the user chooses an item, which the window's own
// watch on the view never sees: the menu is a surface of its own.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

class LinkContextMenu {
 public:
  using LinkChosen = std::function<void(const std::string& address)>;
  using ItemChosen = std::function<void()>;

  // `view` must outlive this. `chosen` gets the link's address when the
  // user chooses the item titled `title`; `item_chosen` runs at each click
  // or activation key in the menu, before the item it chooses does its work.
  LinkContextMenu(WebKitWebView* view, std::string title, LinkChosen chosen,
                  ItemChosen item_chosen);
  LinkContextMenu(const LinkContextMenu&) = delete;
  LinkContextMenu& operator=(const LinkContextMenu&) = delete;

 private:
  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult* hit,
                                  gpointer self) noexcept;
  static void on_activate(GSimpleAction*, GVariant* address, gpointer self) noexcept;
  static gboolean on_menu_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer self) noexcept;
  void watch_menu(WebKitWebView* view);
  void edit(WebKitContextMenu* menu, WebKitHitTestResult* hit);

  std::string title_;
  LinkChosen chosen_;
  ItemChosen item_chosen_;
  GObjectPtr<GSimpleAction> action_;
  std::optional<SignalConnection> activated_;
  std::optional<SignalConnection> context_menu_;
  // The events of the engine's popover menu, which it may keep from one
  // menu to the next.
  std::optional<SignalConnection> menu_events_;
};

}  // namespace quillmere::platform::gtk
