#include "platform/gtk/app/first_instance.hpp"

#include <gio/gio.h>

#include <algorithm>

#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

// Long enough for an instance busy starting up, short enough that whoever
// launched the second one is not left waiting.
constexpr int ANSWER_TIMEOUT_MS = 3000;

// The path GApplication exports an application id under: dots become
// slashes, dashes underscores.
std::string object_path(const std::string& application_id) {
  std::string path = "/" + application_id;
  std::replace(path.begin(), path.end(), '.', '/');
  std::replace(path.begin(), path.end(), '-', '_');
  return path;
}

}  // namespace

bool first_instance_not_responding(const std::string& application_id) {
  GErrorOut error;
  const auto bus = adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.out()));
  if (!bus) return false;
  // The question registration asks a primary instance first: its actions.
  // With no owner the bus itself answers at once.
  const GVariantPtr reply(g_dbus_connection_call_sync(
      bus.get(), application_id.c_str(), object_path(application_id).c_str(), "org.gtk.Actions",
      "DescribeAll", nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, ANSWER_TIMEOUT_MS, nullptr,
      error.out()));
  if (reply) return false;
  return g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
}

}  // namespace quillmere::platform::gtk
