#include "package/icon_theme.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::package {
namespace {

// The first 24 bytes of a PNG: signature, IHDR length and type, size.
std::string png_header(unsigned width, unsigned height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (unsigned value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes += static_cast<char>((value >> shift) & 0xff);
  }
  return bytes;
}

TEST(IconTheme, PlacesEachIconByItsFormatSizeAndScale) {
  struct Case {
    std::string path;
    std::string contents;
    std::string directory;
    std::string extension;
  };
  const Case cases[] = {
      {"icons/icon.svg", "<svg/>", "scalable", "svg"},
      {"png/32x32.png", png_header(32, 32), "32x32", "png"},
      {"png/any-name.png", png_header(48, 48), "48x48", "png"},
      {"png/128x128@2x.png", png_header(256, 256), "128x128@2", "png"},
      {"png/64x64@3x.png", png_header(192, 192), "64x64@3", "png"},
  };
  for (const Case& c : cases) {
    const auto icon = theme_icon(c.path, c.contents);
    ASSERT_TRUE(icon) << c.path << ": " << icon.error().message;
    EXPECT_EQ(icon->directory, c.directory) << c.path;
    EXPECT_EQ(icon->extension, c.extension) << c.path;
  }
}

TEST(IconTheme, RefusesWhatTheThemeCannotHold) {
  const std::pair<std::string, std::string> cases[] = {
      {"png/wide.png", png_header(64, 32)},
      {"png/fake.png", "GIF89a, not a PNG at all"},
      {"png/short.png", png_header(32, 32).substr(0, 20)},
      {"png/odd@2x.png", png_header(33, 33)},
      {"icons/icon.bmp", "BM"},
  };
  for (const auto& [path, contents] : cases) EXPECT_FALSE(theme_icon(path, contents)) << path;
}

TEST(IconTheme, OtherPlatformsFormatsAreLeftOut) {
  EXPECT_TRUE(is_other_platforms_icon("icons/icon.icns"));
  EXPECT_TRUE(is_other_platforms_icon("icons/icon.ico"));
  EXPECT_FALSE(is_other_platforms_icon("icons/icon.png"));
  EXPECT_FALSE(is_other_platforms_icon("icons.icns/icon"));
}

}  // namespace
}  // namespace quillmere::package
