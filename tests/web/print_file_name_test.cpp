#include "web/print_file_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::web {
namespace {

TEST(PrintFileName, IsThePagesTitleMadeSafeElseItsHost) {
  const struct {
    std::string title;
    std::string address;
    std::string name;
  } cases[] = {
      {"Weekly notes", "https://notes.example.com/#/notes", "Weekly notes"},
      // One file in one folder, never hidden, no dots left before the extension.
      {"Plans 2027/Q1: draft", "https://a.test/", "Plans 2027_Q1: draft"},
      {"..\\secret", "https://a.test/", "_secret"},
      {"Minutes.", "https://a.test/", "Minutes"},
      {"\tTwo\nlines ", "https://a.test/", "Twolines"},
      {"notes.tar", "https://a.test/", "notes.tar"},
      // Nothing of the title left: the host, with its port.
      {"", "https://notes.example.com/#/notes", "notes.example.com"},
      {" . ", "http://127.0.0.1:8080/x", "127.0.0.1:8080"},
      {"\x01\x02", "https://a.test/", "a.test"},
      // Neither: the program's own page.
      {"", "about:blank", "page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(print_file_name(c.title, c.address), c.name);
  }
}

TEST(PrintFileName, LeavesRoomForTheExtensionAndCutsNoCharacter) {
  std::string title;
  for (int i = 0; i < 200; ++i) title += "é";
  const std::string name = print_file_name(title, "https://a.test/");
  EXPECT_LE(name.size() + std::string(".pdf").size(), 255u);
  EXPECT_EQ(name.size() % 2, 0u);
  EXPECT_EQ(name, title.substr(0, name.size()));
}

}  // namespace
}  // namespace quillmere::web
