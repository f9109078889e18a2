// Desktop notifications of the application, through GNotification: GLib
// hands them to the desktop's notification service (the portal inside a
// sandbox, GNOME's org.gtk.Notifications, or org.freedesktop.Notifications)
// and its clicks and buttons back to the application's actions.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

struct NoticeButton {
  std::string label;
  std::function<void()> run;
};

// Plain text: shown as written, never read as markup.
struct Notice {
  std::string title;
  std::string body;
  // A click on the notice; empty, it only brings the application forward.
  std::function<void()> on_click;
  std::vector<NoticeButton> buttons;
};

class DesktopNotifications {
 public:
  // `application` is registered and outlives this.
  explicit DesktopNotifications(GApplication* application);
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;
  ~DesktopNotifications();

  enum class Service { None, PlainText, Markup };
  // The desktop's notification service as this application reaches it;
  // none when nothing on the session bus shows notices.
  Service service();

  // Shows `notice` under `id`, in place of the one shown under it before.
  void show(const std::string& id, Notice notice);
  void withdraw(const std::string& id);

 private:
  static void on_action(GSimpleAction* action, GVariant* target, gpointer self) noexcept;

  // Borrowed.
  GApplication* application_;
  GObjectPtr<GSimpleAction> action_;
  std::optional<SignalConnection> activation_;
  // By id. The service names a notice and a button by the action's target
  // alone, which any client of the bus can send: it only ever picks one of
  // these, never a file or an address.
  std::map<std::string, Notice> shown_;
  std::optional<Service> service_;
};

}  // namespace quillmere::platform::gtk
