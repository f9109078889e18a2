#include "url/display_host.hpp"

#include <gtest/gtest.h>

namespace quillmere::url {
namespace {

TEST(DisplayHost, TheHostWithAPortOtherThanTheDefault) {
  struct Case {
    const char* address;
    std::optional<std::string> host;
  };
  const Case cases[] = {
      {"http://127.0.0.1:41103/notes#/a", "127.0.0.1:41103"},
      {"https://Notes.Example.ORG/", "notes.example.org"},
      {"https://notes.example.org:443/", "notes.example.org"},
      {"http://[::1]:8080/", "[::1]:8080"},
      {"https://user:secret@notes.example.org/", "notes.example.org"},
      {"https://bücher.example/", "xn--bcher-kva.example"},
      {"file:///home/user/page.html", std::nullopt},
      {"about:blank", std::nullopt},
      {"data:text/html,x", std::nullopt},
      {"", std::nullopt},
      {"not an address", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(display_host(c.address), c.host);
  }
}

}  // namespace
}  // namespace quillmere::url
