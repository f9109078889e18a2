// A page's web notifications as desktop notifications, once the user has
// allowed them for its origin (platform/permission_requests.hpp,
// page_notifications.hpp). What is asked and what is kept is
// permissions::'s; what a notice says and how many show is
// shell::page_notice's and shell::NoticeRate's.
#pragma once

#include <webkit/webkit.h>

#include <cstdint>
#include <map>
#include <vector>

#include "permissions/notification_answers.hpp"
#include "platform/gtk/desktop/desktop_notifications.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "shell/page_notices.hpp"

namespace quillmere::platform::gtk {

class WebNotifications {
 public:
  // Hands the answers to each web process of `context` as it starts, so that
  // a page sees its permission before it asks. Both outlive this.
  WebNotifications(WebKitWebContext* context, permissions::NotificationAnswers& answers);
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

  struct Shown {
    GObjectPtr<WebKitNotification> notification;
    SignalConnection closed;
  };

  // Borrowed.
  permissions::NotificationAnswers& answers_;
  shell::NoticeRate rate_;
  // Borrowed, from attach on.
  DesktopNotifications* desktop_ = nullptr;
  // By the engine's notification id.
  std::map<std::uint64_t, Shown> shown_;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
