/*
 * Prepares text from a page for a dialog: the host to name it by, and its message repaired and cut
 * to size.
 */
#include "platform/gtk/dialog_text.hpp"

#include <glib.h>

#include "platform/gtk/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

constexpr glong MAX_SHOWN_CHARACTERS = 1500;
constexpr int MAX_SHOWN_LINES = 25;

}  // namespace

std::string page_host(const char* uri) {
  GUri* parsed = uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
  const char* host = parsed ? g_uri_get_host(parsed) : nullptr;
  std::string name = host && *host ? host : "";
  if (!name.empty()) {
    // An IPv6 address is written in brackets (RFC 3986, section 3.2.2).
    if (name.find(':') != std::string::npos) name = "[" + name + "]";
    if (g_uri_get_port(parsed) != -1) name += ":" + std::to_string(g_uri_get_port(parsed));
  }
  if (parsed) g_uri_unref(parsed);
  return name.empty() ? "This page" : name;
}

std::string shown_page_text(const std::string& text) {
  // Repaired first, because stepping by character below needs valid UTF-8.
  const GCharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  const char* end = valid.get();
  glong characters = 0;
  int lines = 1;
  while (*end && characters < MAX_SHOWN_CHARACTERS &&
         (*end != '\n' || ++lines <= MAX_SHOWN_LINES)) {
    end = g_utf8_next_char(end);
    ++characters;
  }
  // A text that ends exactly at a limit is whole and gets no "…".
  if (!*end) return valid.get();
  return std::string(valid.get(), static_cast<std::size_t>(end - valid.get())) + "…";
}

}  // namespace quillmere::platform::gtk
