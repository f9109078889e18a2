// A page's web notifications as desktop notifications, once the user has
// allowed them for its origin; the answer is kept in the website data, so
// each origin is asked once. What a notice says and how many show is
// shell::page_notice's and shell::NoticeRate's.
#pragma once

#include <webkit/webkit.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "permissions/site_permissions.hpp"
#include "platform/gtk/desktop/desktop_notifications.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "shell/page_notices.hpp"

namespace quillmere::platform::gtk {

// The file in the website-data folder that keeps the answers.
inline constexpr const char* NOTIFICATION_PERMISSIONS_FILE = "notification-permissions";

class WebNotifications {
 public:
  // Reads the answers kept in `file` (without one, answers last for this run)
  // and hands them to each web process of `context` as it starts, so that a
  // page sees its permission before it asks. `context` outlives this.
  WebNotifications(WebKitWebContext* context, std::optional<std::filesystem::path> file);
  WebNotifications(const WebNotifications&) = delete;
  WebNotifications& operator=(const WebNotifications&) = delete;

  // Asks the user about `view`'s permission requests, answers its pages'
  // permission queries (navigator.permissions) from what the user said, and shows its
  // notifications through `desktop`; a click on one brings the window
  // forward and runs the page's onclick. Both outlive this.
  void attach(WebKitWebView* view, DesktopNotifications& desktop);

 private:
  static void on_initialize_permissions(WebKitWebContext* context, gpointer self) noexcept;
  static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                                        gpointer self) noexcept;
  static gboolean on_query_permission(WebKitWebView* view, WebKitPermissionStateQuery* query,
                                      gpointer self) noexcept;
  static gboolean on_show(WebKitWebView* view, WebKitNotification* notification,
                          gpointer self) noexcept;
  static void on_closed(WebKitNotification* notification, gpointer self) noexcept;
  void answer(const std::string& origin, permissions::SiteDecision decision);

  struct Shown {
    GObjectPtr<WebKitNotification> notification;
    SignalConnection closed;
  };

  permissions::SitePermissions permissions_;
  shell::NoticeRate rate_;
  // Borrowed, from attach on.
  DesktopNotifications* desktop_ = nullptr;
  // By the engine's notification id.
  std::map<std::uint64_t, Shown> shown_;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
