#include "config/window_settings.hpp"

#include <gtest/gtest.h>

namespace quillmere::config {
namespace {

TEST(LoadWindowSettings, KeepsTheSixValuesOfTheFirstEntry) {
  const WindowSettings settings = load_window_settings(R"({"app": {"windows": [
      {"url": "https://example.com/a", "width": 640.5, "height": 480, "resizable": false,
       "fullscreen": true, "transparent": true, "title": "first"},
      {"url": "https://example.com/b", "width": 1}]}})",
                                                       document_version_rule())
                                      .value();
  EXPECT_EQ(settings.start_address.display_text(), "https://example.com/a");
  EXPECT_EQ(settings.width, 640.5);
  EXPECT_EQ(settings.height, 480);
  EXPECT_FALSE(settings.resizable);
  EXPECT_TRUE(settings.fullscreen);
  EXPECT_TRUE(settings.transparent);
}

TEST(LoadWindowSettings, EmptyWindowListGivesTheDefaultEntry) {
  const WindowSettings settings =
      load_window_settings(R"({"app": {"windows": []}})", document_version_rule()).value();
  EXPECT_FALSE(settings.start_address.is_external());
  EXPECT_EQ(settings.start_address.display_text(), "index.html");
  EXPECT_EQ(settings.width, 800);
  EXPECT_EQ(settings.height, 600);
  EXPECT_TRUE(settings.resizable);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_FALSE(settings.transparent);
}

TEST(LoadWindowSettings, BrokenDocumentGivesTheParserError) {
  const auto settings =
      load_window_settings("{\"app\": {\"windows\": [{\"Width\": 1}]}}", document_version_rule());
  ASSERT_FALSE(settings);
  EXPECT_EQ(settings.error().debug_text(),
            "Error(\"unknown key `Width` in a window entry\", line: 1, column: 23)");
}

}  // namespace
}  // namespace quillmere::config
