// The title bar's decisions: its look from the page's colour, which pages are off the app's
// site, and what the bar shows as the view's page and loads change (on the headless backend).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_platform.hpp"
#include "platform/web_engine.hpp"
#include "window/app_site.hpp"
#include "window/main_window.hpp"
#include "window/page_title_bar.hpp"
#include "window/title_bar_look.hpp"

namespace quillmere::window {
namespace {

using shell::Colour;

// Black or white is chosen by contrast, not by how bright the colour seems. Mid grey has a
// luminance of about 0.214, so black gives 0.264 / 0.05 = 5.3 and white 1.05 / 0.264 = 4.0: black
// wins. The mid red has about 0.136, where white reaches 5.6 and black 3.7. The worst background,
// where both are equal, still gives about 4.58, which is why 4.5 can be asked of every colour.
TEST(TitleBarLook, GlyphsKeepTheirContrastOnEveryPageColour) {
  const struct {
    const char* name;
    Colour page;
    bool dark_glyphs;
  } cases[] = {
      {"white", {1, 1, 1}, true},
      {"black", {0, 0, 0}, false},
      {"a light beige theme colour", {0.965, 0.941, 0.894}, true},
      {"a dark blue page", {0.114, 0.141, 0.188}, false},
      {"a saturated mid red", {0.8, 0.1, 0.1}, false},
      {"a saturated yellow", {1, 0.85, 0}, true},
      {"mid grey", {0.5, 0.5, 0.5}, true},
  };
  for (const auto& c : cases) {
    const auto look = title_bar_look(c.page);
    ASSERT_TRUE(look) << c.name;
    EXPECT_EQ(look->background, c.page) << c.name;
    EXPECT_EQ(relative_luminance(look->glyphs) < 0.5, c.dark_glyphs) << c.name;
    // WCAG 2.x AA asks 4.5:1 of text; black or white glyphs reach it on every colour.
    EXPECT_GE(contrast_ratio(look->background, look->glyphs), 4.5) << c.name;
  }
}

TEST(TitleBarLook, ATransparentPageColourIsLaidOverTheWhiteCanvas) {
  // Half-transparent black over white gives 0.5 × 0 + 0.5 × 1 = 0.5 in each channel, and the
  // result is opaque.
  const auto half = title_bar_look(Colour{0, 0, 0, 0.5});
  ASSERT_TRUE(half);
  EXPECT_NEAR(half->background.red, 0.5, 1e-9);
  EXPECT_EQ(half->background.alpha, 1);
  // A fully transparent colour says nothing about the page and gives no look, the same as no
  // colour.
  EXPECT_FALSE(title_bar_look(Colour{0.2, 0.3, 0.4, 0}));
  EXPECT_FALSE(title_bar_look(std::nullopt));
}

TEST(TitleBarLook, ContrastRatioIsWcags) {
  // WCAG adds 0.05 to both luminances: (1 + 0.05) / (0 + 0.05) = 21, the highest ratio there is.
  // Equal colours give 1, the lowest.
  EXPECT_NEAR(contrast_ratio({0, 0, 0}, {1, 1, 1}), 21, 1e-9);
  EXPECT_NEAR(contrast_ratio({1, 1, 1}, {1, 1, 1}), 1, 1e-9);
}

TEST(AppSite, OtherSitesAreToldByTheirRegistrableDomain) {
  // "co.uk" is a public suffix, so the site is example.co.uk: login.example.co.uk belongs to it
  // and other.co.uk does not. Scheme and port play no part.
  const AppSite site("https://notes.example.co.uk/#/notes");
  const struct {
    const char* address;
    std::optional<std::string> other_host;
    // Not the opposite of other_host: about:blank, data: and unreadable addresses are neither the
    // app's own page nor another site's, so both answers have to be asked for.
    bool own;
  } cases[] = {
      {"https://notes.example.co.uk/page", std::nullopt, true},
      {"https://login.example.co.uk/", std::nullopt, true},
      {"http://notes.example.co.uk:8080/", std::nullopt, true},
      {"https://other.co.uk/", "other.co.uk", false},
      {"https://example.org/", "example.org", false},
      {"http://127.0.0.1:8000/", "127.0.0.1", false},
      {"about:blank", std::nullopt, false},
      {"data:text/html,hi", std::nullopt, false},
      {"not an address", std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(site.other_host(c.address), c.other_host) << c.address;
    EXPECT_EQ(site.is_own_page(c.address), c.own) << c.address;
  }
}

TEST(AppSite, AnAddressWithoutARegistrableDomainIsItsOwnSite) {
  const AppSite site("http://127.0.0.1:8000/app");
  // An IP address is compared as a whole, without its port. "localhost" is another host by name,
  // even if it reaches the same machine.
  EXPECT_EQ(site.other_host("http://127.0.0.1:9000/"), std::nullopt);
  EXPECT_EQ(site.other_host("http://localhost:8000/"), "localhost");
  EXPECT_EQ(site_of_host("a.b.example.com"), "example.com");
}

// A window, a view and a title bar on the headless backend. Tests speak through page() as the
// engine would when the page changes, and read from shown() what the bar made of it. The bar is
// declared after the window and view it refers to, so it is destroyed before them.
class PageTitleBarTest : public ::testing::Test {
 protected:
  // Done here and not in a constructor, where ASSERT cannot be used. The order is fixed: the view
  // needs the window, and the bar needs both.
  void SetUp() override {
    auto created = create_main_window(loop_, {.width = 800, .height = 600}, {});
    ASSERT_TRUE(created);
    window_ = std::move(*created);
    platform::WebViewSettings settings;
    settings.start_address = START;
    view_.emplace(
        platform::create_web_view(engine_, window_->native(), settings, {}, [](std::string) {}));
    bar_.emplace(window_->native(), *view_, START, "Quillmere",
                 [this](const std::string& address) { opened_.push_back(address); });
  }

  // Valid once SetUp() has made the view.
  platform::PageObserver& page() { return *view_->impl().page_observer; }
  platform::NativeWindow::Impl& shown() { return window_->native().impl(); }

  static constexpr const char* START = "https://notes.example.com/#/notes";
  platform::EventLoop loop_ = std::get<platform::EventLoop>(
      *platform::create_event_loop({.application_id = "org.quillmere.Test"}));
  // Declared before the engine, which is handed this object when it starts.
  permissions::NotificationAnswers notification_answers_;
  platform::WebEngine engine_ = platform::start_web_engine(
      loop_, {.check_folders = [](const platform::WebsiteDataFolders&) { return true; },
              .notification_answers = notification_answers_});
  std::shared_ptr<MainWindow> window_;
  std::optional<platform::WebView> view_;
  std::optional<PageTitleBar> bar_;
  // What the browser button handed to the browser.
  std::vector<std::string> opened_;
};

TEST_F(PageTitleBarTest, OffTheSiteTheBarNamesTheHostAndGoesBackToTheLastOwnPage) {
  // An own page shows no bar, but it is remembered as the place to go back to.
  page().page_address_changed("https://notes.example.com/#/notes/42");
  EXPECT_EQ(shown().off_site_bar, std::nullopt);
  page().page_address_changed("https://accounts.elsewhere.org/login");
  EXPECT_EQ(shown().off_site_bar, (platform::OffSiteBar{"accounts.elsewhere.org",
                                                        "Back to Quillmere", "Open in Browser"}));
  // Blank pages on the way keep the way home.
  page().page_address_changed("about:blank");
  // Goes to notes/42, the last own page, and not to the start address. The blank page in between
  // neither replaced it nor counted as home.
  shown().home_pressed();
  EXPECT_EQ(view_->impl().calls.back(), "load https://notes.example.com/#/notes/42");
  page().page_address_changed("https://notes.example.com/#/notes/42");
  EXPECT_EQ(shown().off_site_bar, std::nullopt);
}

TEST_F(PageTitleBarTest, TheBrowserButtonHandsOverTheAddressShownWhenPressed) {
  view_->impl().address = "https://accounts.elsewhere.org/login";
  page().page_address_changed(view_->impl().address);
  // The page moved on within the other site before the press.
  view_->impl().address = "https://accounts.elsewhere.org/login?step=2";
  // The second address was set on the view without telling the bar, so the right result shows that
  // the bar asks the view at the press and does not reuse the address it was last told.
  shown().browser_pressed();
  EXPECT_EQ(opened_, std::vector<std::string>{"https://accounts.elsewhere.org/login?step=2"});
  // The window outlives the bar here, so the bar has to take its handler back: a press would
  // otherwise reach a destroyed object.
  bar_.reset();
  EXPECT_FALSE(shown().browser_pressed);
}

TEST_F(PageTitleBarTest, TheBarTakesThePagesColour) {
  page().page_colour_changed(Colour{0.1, 0.1, 0.1});
  ASSERT_TRUE(shown().title_bar_look);
  // On so dark a colour white glyphs have the higher contrast. When the page then has no colour,
  // the look is removed, not kept from before.
  EXPECT_EQ(shown().title_bar_look->glyphs, (Colour{1, 1, 1}));
  page().page_colour_changed(std::nullopt);
  EXPECT_EQ(shown().title_bar_look, std::nullopt);
}

TEST_F(PageTitleBarTest, OnlyALoadLongerThanAMomentShowsTheLine) {
  // A quick load: over before the moment passes, nothing shown.
  page().load_progress_changed(0.1);
  page().load_progress_changed(1.0);
  page().load_progress_changed(std::nullopt);
  // Counts the delayed work that ran. Zero means that the end of the load also withdrew the work
  // waiting to show the line.
  EXPECT_EQ(platform::headless::run_delayed_work(), 0);
  EXPECT_EQ(shown().load_progress, std::nullopt);

  // A slow one: the line comes after the moment, follows the load, and goes with its end.
  page().load_progress_changed(0.1);
  EXPECT_EQ(shown().load_progress, std::nullopt);
  // Progress made during the wait is not shown yet but has to be kept: when the moment passes, the
  // line starts at 0.3 and not at the 0.1 that began the wait.
  page().load_progress_changed(0.3);
  EXPECT_EQ(platform::headless::run_delayed_work(), 1);
  EXPECT_EQ(shown().load_progress, 0.3);
  // With the line showing, progress goes to the window at once, with no further wait.
  page().load_progress_changed(0.7);
  EXPECT_EQ(shown().load_progress, 0.7);
  page().load_progress_changed(std::nullopt);
  EXPECT_EQ(shown().load_progress, std::nullopt);
}

}  // namespace
}  // namespace quillmere::window
