#include "platform/gtk/page_host.hpp"

#include <gtest/gtest.h>

namespace quillmere::platform::gtk {
namespace {

TEST(PageHost, IsTheHostWithItsPortOrThisPageWithoutOne) {
  struct Case {
    const char* uri;
    const char* host;
  };
  const Case cases[] = {
      {"https://notes.example.org/#/notes", "notes.example.org"},
      {"http://127.0.0.1:8123/web/a.html?x=1", "127.0.0.1:8123"},
      {"http://[::1]:8080/", "[::1]:8080"},
      {"https://user:secret@notes.example.org/", "notes.example.org"},
      {"about:blank", "This page"},
      {"file:///home/me/notes.html", "This page"},
      {"data:text/html,<p>x", "This page"},
      {"not an address", "This page"},
      {nullptr, "This page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri ? c.uri : "null");
    EXPECT_EQ(page_host(c.uri), c.host);
  }
}

}  // namespace
}  // namespace quillmere::platform::gtk
