/*
 * Checks the name page_host gives a page in text shown to the user.
 */
#include "web/page_host.hpp"

#include <gtest/gtest.h>

namespace quillmere::web {
namespace {

TEST(PageHost, TheHostWithAPortOtherThanTheDefaultOrThisPage) {
  struct Case {
    const char* address;
    const char* host;
  };
  // Port 443 is the default for https and is dropped, while 8080 on http stays. Host names come
  // out in lower case and ASCII; an address without a host gives the fixed words.
  const Case cases[] = {
      {"http://127.0.0.1:41103/notes#/a", "127.0.0.1:41103"},
      {"https://Notes.Example.ORG/", "notes.example.org"},
      {"https://notes.example.org:443/", "notes.example.org"},
      {"http://[::1]:8080/", "[::1]:8080"},
      {"https://bücher.example/", "xn--bcher-kva.example"},
      {"file:///home/user/page.html", "This page"},
      {"about:blank", "This page"},
      {"data:text/html,x", "This page"},
      {"", "This page"},
      {"not an address", "This page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(page_host(c.address), c.host);
  }
}

}  // namespace
}  // namespace quillmere::web
