// The desktop's light or dark preference, as the settings portal publishes
// it (org.freedesktop.appearance color-scheme, in the XDG Desktop Portal's
// Settings interface). GTK 4.8 does not read it by itself.
#pragma once

#include <gio/gio.h>

#include <memory>

#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

// Asks the portal on the session bus and follows its changes: a dark
// preference selects the GTK theme's dark variant, which WebKitGTK's pages
// see as prefers-color-scheme: dark; light or no preference, the light one.
// Everything happens asynchronously, so a portal that is slow or never
// answers delays nothing; without a portal the theme stays as it was.
class DesktopAppearance {
 public:
  DesktopAppearance();
  DesktopAppearance(const DesktopAppearance&) = delete;
  DesktopAppearance& operator=(const DesktopAppearance&) = delete;
  ~DesktopAppearance();

 private:
  static void bus_ready(GObject* source, GAsyncResult* result, gpointer self) noexcept;
  static void read_done(GObject* source, GAsyncResult* result, gpointer self) noexcept;
  static void setting_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                              const gchar*, GVariant* parameters, gpointer self) noexcept;

  GObjectPtr<GCancellable> cancellable_;
  GObjectPtr<GDBusConnection> bus_;
  guint subscription_ = 0;
  // A change that arrives before the first answer is newer than it.
  bool changed_ = false;
};

}  // namespace quillmere::platform::gtk
