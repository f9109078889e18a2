/*
 * Repairs the text's UTF-8, then walks it by whole characters, so that a cut never splits one.
 */
#include "platform/gtk/window/dialog_text.hpp"

#include <glib.h>

#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

constexpr glong MAX_SHOWN_CHARACTERS = 1500;
constexpr int MAX_SHOWN_LINES = 25;

}  // namespace

std::string shown_page_text(const std::string& text) {
  const GCharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  const char* end = valid.get();
  glong characters = 0;
  int lines = 1;
  // `lines` starts at 1, so the 25th newline makes it 26 and stops the walk there, leaving that
  // newline out.
  while (*end && characters < MAX_SHOWN_CHARACTERS &&
         (*end != '\n' || ++lines <= MAX_SHOWN_LINES)) {
    end = g_utf8_next_char(end);
    ++characters;
  }
  if (!*end) return valid.get();
  return std::string(valid.get(), static_cast<std::size_t>(end - valid.get())) + "…";
}

}  // namespace quillmere::platform::gtk
