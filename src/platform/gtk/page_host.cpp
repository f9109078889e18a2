/*
 * Parses an address with GLib and reduces it to the text a dialog shows for its page.
 */
#include "platform/gtk/page_host.hpp"

#include <glib.h>

namespace quillmere::platform::gtk {

std::string page_host(const char* uri) {
  GUri* parsed = uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
  const char* host = parsed ? g_uri_get_host(parsed) : nullptr;
  std::string name = host && *host ? host : "";
  if (!name.empty()) {
    // An IPv6 address is written in brackets (RFC 3986, section 3.2.2).
    if (name.find(':') != std::string::npos) name = "[" + name + "]";
    if (g_uri_get_port(parsed) != -1) name += ":" + std::to_string(g_uri_get_port(parsed));
  }
  // Frees the string `host` points into, which `name` has copied by now.
  if (parsed) g_uri_unref(parsed);
  return name.empty() ? "This page" : name;
}

}  // namespace quillmere::platform::gtk
