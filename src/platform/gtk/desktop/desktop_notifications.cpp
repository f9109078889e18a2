#include "platform/gtk/desktop/desktop_notifications.hpp"

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "text/markup.hpp"

namespace quillmere::platform::gtk {

namespace {

// One application action for every notice: its target is (id, button), the
// button -1 for a click on the notice itself.
constexpr const char* ACTION = "desktop-notification";
constexpr const char* DETAILED_ACTION = "app.desktop-notification";
constexpr const char* TARGET_TYPE = "(si)";
constexpr int CLICK = -1;

GVariant* target(const std::string& id, int button) {
  return g_variant_new(TARGET_TYPE, id.c_str(), button);
}

bool has_owner(GDBusConnection* bus, const char* name) {
  GErrorOut error;
  const GVariantPtr owner(g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
      g_variant_new("(s)", name), G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      error.out()));
  return owner != nullptr;
}

// The service GLib sends the application's notices to: in a sandbox the
// portal, else org.gtk.Notifications where the desktop runs it, else
// org.freedesktop.Notifications.
DesktopNotifications::Service find_service(GApplication* application) {
  using Service = DesktopNotifications::Service;
  const GCharPtr sandbox(g_build_filename(g_get_user_runtime_dir(), "flatpak-info", nullptr));
  if (g_file_test(sandbox.get(), G_FILE_TEST_EXISTS) ||
      g_strcmp0(g_getenv("GTK_USE_PORTAL"), "1") == 0) {
    return Service::PlainText;
  }
  GDBusConnection* bus = g_application_get_dbus_connection(application);
  if (!bus) return Service::None;
  if (has_owner(bus, "org.gtk.Notifications")) return Service::PlainText;
  // Its services read the body as markup.
  if (has_owner(bus, "org.freedesktop.Notifications")) return Service::Markup;
  return Service::None;
}

}  // namespace

DesktopNotifications::DesktopNotifications(GApplication* application)
    : application_(application),
      action_(adopt(g_simple_action_new(ACTION, G_VARIANT_TYPE(TARGET_TYPE)))) {
  activation_.emplace(action_.get(), "activate", G_CALLBACK(on_action), this);
  g_action_map_add_action(G_ACTION_MAP(application_), G_ACTION(action_.get()));
}

DesktopNotifications::~DesktopNotifications() {
  g_action_map_remove_action(G_ACTION_MAP(application_), ACTION);
}

void DesktopNotifications::show(const std::string& id, Notice notice) {
  auto notification = adopt(g_notification_new(notice.title.c_str()));
  if (!notice.body.empty()) {
    const std::string body =
        service() == Service::Markup ? text::escape_markup(notice.body) : notice.body;
    g_notification_set_body(notification.get(), body.c_str());
  }
  g_notification_set_default_action_and_target_value(notification.get(), DETAILED_ACTION,
                                                     target(id, CLICK));
  for (std::size_t i = 0; i < notice.buttons.size(); ++i) {
    g_notification_add_button_with_target_value(notification.get(), notice.buttons[i].label.c_str(),
                                                DETAILED_ACTION, target(id, static_cast<int>(i)));
  }
  shown_.insert_or_assign(id, std::move(notice));
  g_application_send_notification(application_, id.c_str(), notification.get());
}

DesktopNotifications::Service DesktopNotifications::service() {
  // GLib chooses once, at the first notice; a service started later is
  // found by the next look.
  if (!service_ || *service_ == Service::None) service_ = find_service(application_);
  return *service_;
}

void DesktopNotifications::withdraw(const std::string& id) {
  if (shown_.erase(id)) g_application_withdraw_notification(application_, id.c_str());
}

void DesktopNotifications::on_action(GSimpleAction*, GVariant* value, gpointer data) noexcept {
  guard_c_callback("a desktop notification's action", [&] {
    auto& self = *static_cast<DesktopNotifications*>(data);
    const char* id = nullptr;
    int button = CLICK;
    g_variant_get(value, "(&si)", &id, &button);
    const auto found = self.shown_.find(id);
    if (found == self.shown_.end()) return;
    // Copied: the action may show or withdraw notices.
    const Notice notice = found->second;
    if (button == CLICK) {
      // As the service's activation of the application would.
      g_application_activate(self.application_);
      if (notice.on_click) notice.on_click();
    } else if (button >= 0 && static_cast<std::size_t>(button) < notice.buttons.size()) {
      notice.buttons[static_cast<std::size_t>(button)].run();
    }
  });
}

}  // namespace quillmere::platform::gtk
