#include "platform/gtk/app/desktop_appearance.hpp"

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {
namespace {

constexpr const char* PORTAL = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* SETTINGS = "org.freedesktop.portal.Settings";
constexpr const char* APPEARANCE = "org.freedesktop.appearance";
constexpr const char* COLOR_SCHEME = "color-scheme";

// color-scheme: 0 no preference, 1 prefer dark, 2 prefer light; other
// values may come with later versions and mean nothing yet.
std::optional<bool> dark_for(GVariant* value) {
  if (!value || !g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) return std::nullopt;
  switch (g_variant_get_uint32(value)) {
    case 0:
    case 2:
      return false;
    case 1:
      return true;
    default:
      return std::nullopt;
  }
}

void apply(GVariant* color_scheme) {
  const auto dark = dark_for(color_scheme);
  if (!dark) return;
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
               *dark ? TRUE : FALSE, nullptr);
}

DesktopAppearance& self_of(gpointer self) { return *static_cast<DesktopAppearance*>(self); }

}  // namespace

DesktopAppearance::DesktopAppearance() : cancellable_(adopt(g_cancellable_new())) {
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_.get(), bus_ready, this);
}

DesktopAppearance::~DesktopAppearance() {
  g_cancellable_cancel(cancellable_.get());
  if (subscription_) g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
}

void DesktopAppearance::bus_ready(GObject*, GAsyncResult* result, gpointer self) noexcept {
  guard_c_callback("the session bus", [&] {
    GDBusConnection* bus = g_bus_get_finish(result, nullptr);
    // No session bus, or the run ended first (the cancellable, then `self`, is gone).
    if (!bus) return;
    auto& appearance = self_of(self);
    appearance.bus_ = adopt(bus);
    // Subscribed before asking, so that no change falls between the two.
    appearance.subscription_ = g_dbus_connection_signal_subscribe(
        bus, PORTAL, SETTINGS, "SettingChanged", PORTAL_PATH, APPEARANCE, G_DBUS_SIGNAL_FLAGS_NONE,
        setting_changed, self, nullptr);
    // ReadAll is in every version of the interface and answers one plain
    // value per key (Read wraps its answer in a second variant).
    const char* namespaces[] = {APPEARANCE, nullptr};
    g_dbus_connection_call(bus, PORTAL, PORTAL_PATH, SETTINGS, "ReadAll",
                           g_variant_new("(^as)", namespaces), G_VARIANT_TYPE("(a{sa{sv}})"),
                           G_DBUS_CALL_FLAGS_NONE, -1, appearance.cancellable_.get(), read_done,
                           self);
  });
}

void DesktopAppearance::read_done(GObject* bus, GAsyncResult* result, gpointer self) noexcept {
  guard_c_callback("the desktop's appearance", [&] {
    const GVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr));
    // No portal, an error, or the run ended first.
    if (!reply) return;
    const GVariantPtr settings(g_variant_get_child_value(reply.get(), 0));
    const GVariantPtr appearance(
        g_variant_lookup_value(settings.get(), APPEARANCE, G_VARIANT_TYPE_VARDICT));
    const GVariantPtr color_scheme(
        appearance ? g_variant_lookup_value(appearance.get(), COLOR_SCHEME, nullptr) : nullptr);
    if (!self_of(self).changed_) apply(color_scheme.get());
  });
}

void DesktopAppearance::setting_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                        const gchar*, GVariant* parameters,
                                        gpointer self) noexcept {
  guard_c_callback("a change of the desktop's appearance", [&] {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
    const gchar* name_space = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
    const GVariantPtr owned_value(value);
    if (g_strcmp0(name_space, APPEARANCE) == 0 && g_strcmp0(key, COLOR_SCHEME) == 0) {
      self_of(self).changed_ = true;
      apply(value);
    }
  });
}

}  // namespace quillmere::platform::gtk
