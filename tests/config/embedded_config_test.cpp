/*
 * Parses the configuration document built into the program and pins the values that come out. The
 * first test goes through main_window_entry, which picks the entry for the main window; the second
 * reads the remaining sections directly. A change to the embedded document has to be matched here.
 */
#include <gtest/gtest.h>

#include "config/parse_config.hpp"
#include "quillmere/assets.hpp"

namespace quillmere::config {
namespace {

TEST(EmbeddedConfig, ParsesToTheMainWindowValues) {
  const auto config = parse_config(assets::EMBEDDED_CONFIG);
  ASSERT_TRUE(config) << config.error().debug_text();
  const WindowEntry entry = main_window_entry(*config);
  EXPECT_EQ(entry.url.display_text(), "https://notes.example.com/#/notes");
  EXPECT_EQ(entry.width, 1300);
  EXPECT_EQ(entry.height, 828);
  EXPECT_TRUE(entry.resizable);
  EXPECT_FALSE(entry.fullscreen);
  EXPECT_TRUE(entry.transparent);
}

// Long lists are checked by size only, so replacing one icon by another passes while adding one
// fails.
TEST(EmbeddedConfig, KeepsTheOtherSections) {
  const auto config = parse_config(assets::EMBEDDED_CONFIG);
  ASSERT_TRUE(config) << config.error().debug_text();
  EXPECT_EQ(config->package.product_name, "Quillmere");
  EXPECT_EQ(config->package.version, "1.0.0");
  const BundleSettings& bundle = config->app.bundle;
  EXPECT_EQ(bundle.identifier, "org.quillmere.Quillmere");
  EXPECT_TRUE(bundle.active);
  EXPECT_EQ(bundle.targets,
            (std::vector<BundleType>{BundleType::Deb, BundleType::Msi, BundleType::Dmg}));
  EXPECT_EQ(bundle.icon.size(), 5u);
  EXPECT_EQ(bundle.deb.depends->size(), 8u);
  EXPECT_EQ(bundle.deb.files.size(), 1u);
  EXPECT_EQ(bundle.macos.exception_domain, "");
  EXPECT_EQ(bundle.macos.signing_identity, std::nullopt);
  // Stops the test when the section is absent, because the next line dereferences it.
  ASSERT_TRUE(bundle.windows.wix);
  // The language may be held in several forms; std::get throws unless this document gave an array.
  EXPECT_EQ(std::get<std::vector<std::string>>(bundle.windows.wix->language),
            (std::vector<std::string>{"en-US", "zh-CN"}));
  EXPECT_TRUE(config->app.allowlist.all);
  EXPECT_FALSE(config->app.security.csp);
  EXPECT_FALSE(config->app.updater.active);
  EXPECT_EQ(std::get<WindowAddress>(config->build.dist_dir).display_text(), "../dist");
  EXPECT_EQ(config->build.before_dev_command, HookCommand{""});
}

}  // namespace
}  // namespace quillmere::config
