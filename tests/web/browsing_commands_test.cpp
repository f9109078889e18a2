// The menu's browsing section and the context menu's link item over the main
// view on the headless backend.
#include "web/browsing_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "headless_platform.hpp"
#include "main_loop.hpp"
#include "platform/web_engine.hpp"
#include "stand_in_program.hpp"
#include "web/main_view.hpp"

namespace quillmere::web {
namespace {

using shell::BrowsingCommand;

constexpr const char* START = "https://notes.example.com/#/notes";

// The program's main view with its browsing commands, and what the backend
// was asked.
class BrowsingCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto window = window::create_main_window(loop_, {.width = 800, .height = 600}, {});
    ASSERT_TRUE(window);
    auto view = create_main_view(engine_, website_data_, std::move(*window),
                                 config::WindowAddress::from_text(START), {},
                                 [](shell::WindowControls&, std::string) {});
    ASSERT_TRUE(view);
    view_.emplace(std::move(*view));
    view_->add_browsing_commands(shell::AboutFacts{"Quillmere", "1.0.0", "MIT License", START});
    controls_ = platform::headless::last_browsing_controls();
    ASSERT_NE(controls_, nullptr);
  }

  void choose(BrowsingCommand command) { controls_->delegate.command_chosen(command); }
  std::vector<std::string>& calls() { return controls_->calls; }
  void show_address(const std::string& address) {
    platform::headless::last_web_view()->address = address;
  }

  platform::EventLoop loop_ = std::get<platform::EventLoop>(
      *platform::create_event_loop({.application_id = "org.quillmere.Test"}));
  WebsiteDataChecks website_data_;
  permissions::NotificationAnswers notification_answers_;
  platform::WebEngine engine_ = platform::start_web_engine(
      loop_, {.check_folders = website_data_.folder_check(notification_answers_),
              .notification_answers = notification_answers_});
  std::optional<MainView> view_;
  platform::BrowsingControls::Impl* controls_ = nullptr;
};

TEST_F(BrowsingCommandsTest, OffersTheLinkItemAndTheSectionForTheProduct) {
  EXPECT_EQ(controls_->link_item_title, "Open Link in Browser");
  EXPECT_EQ(controls_->menu.sections.back().back().title, "About Quillmere");
}

TEST_F(BrowsingCommandsTest, ZoomItemsStepThePageScriptsZoomAndShowWhatItStored) {
  const struct {
    BrowsingCommand command;
    std::string script;
    std::optional<std::string> stored;
    std::string title;
  } cases[] = {
      {BrowsingCommand::ZoomIn, "zoomIn(); window.localStorage.getItem('htmlZoom')", "110%",
       "110 %"},
      {BrowsingCommand::ZoomOut, "zoomOut(); window.localStorage.getItem('htmlZoom')", "90%",
       "90 %"},
      {BrowsingCommand::ZoomReset,
       "zoomCommon(() => '100%'); window.localStorage.getItem('htmlZoom')", "100%", "100 %"},
      // A page where the script failed, or one whose stored value the script
      // would not apply, is at 100 %.
      {BrowsingCommand::ZoomIn, "zoomIn(); window.localStorage.getItem('htmlZoom')", std::nullopt,
       "100 %"},
      {BrowsingCommand::ZoomIn, "zoomIn(); window.localStorage.getItem('htmlZoom')", "1e3%",
       "100 %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    calls().clear();
    choose(c.command);
    ASSERT_EQ(calls(), std::vector<std::string>{"run_page_script " + c.script});
    platform::headless::answer_script(*controls_, c.stored);
    EXPECT_EQ(calls().back(), "set_title zoom-reset " + c.title);
  }
}

TEST_F(BrowsingCommandsTest, ReadsTheStoredZoomWhenTheMenuMayShowAnOldOne) {
  controls_->delegate.zoom_may_have_changed();
  ASSERT_EQ(calls(),
            std::vector<std::string>{"run_page_script window.localStorage.getItem('htmlZoom')"});
  platform::headless::answer_script(*controls_, "130%");
  EXPECT_EQ(calls().back(), "set_title zoom-reset 130 %");
}

TEST_F(BrowsingCommandsTest, PageItemsGoToTheView) {
  show_address("https://notes.example.com/#/today");
  for (const auto command : {BrowsingCommand::Back, BrowsingCommand::Forward,
                             BrowsingCommand::Reload, BrowsingCommand::Find, BrowsingCommand::Print,
                             BrowsingCommand::CopyAddress, BrowsingCommand::About}) {
    choose(command);
  }
  EXPECT_EQ(calls(), (std::vector<std::string>{"go_back", "go_forward", "reload", "find", "print",
                                               "copy_text https://notes.example.com/#/today",
                                               "show_about Quillmere"}));
}

TEST_F(BrowsingCommandsTest, OpensOnlyWebAddressesInTheBrowser) {
  testing::StandInPath path;
  path.add("xdg-open", "printf '%s\\n' \"$@\" >> '" + path.log().string() + "'");
  show_address("HTTPS://Notes.Example.COM/a b");
  choose(BrowsingCommand::OpenInBrowser);
  controls_->delegate.link_chosen("https://elsewhere.example.org/?q=open_browser:x");
  // Not a browser's: the program's own pages, mail and other schemes.
  show_address("about:blank");
  choose(BrowsingCommand::OpenInBrowser);
  controls_->delegate.link_chosen("mailto:a@example.org");
  controls_->delegate.link_chosen("javascript:alert(1)");
  ASSERT_TRUE(testing::reap_all_children());
  // The two openers run at once, and write in either order.
  std::vector<std::string> opened;
  std::istringstream log(path.read_log());
  for (std::string line; std::getline(log, line);) opened.push_back(line);
  std::ranges::sort(opened);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://elsewhere.example.org/?q=open_browser:x",
                                              "https://notes.example.com/a%20b"}));
}

// The user who asked is told in the window when no browser took the
// address, one note at a time; the stand-in opener refuses as xdg-open does
// where no browser is set up (exit 4), or is not there at all.
TEST_F(BrowsingCommandsTest, TellsTheUserWhenNoBrowserTookTheAddress) {
  testing::StandInPath path;
  path.add("xdg-open", "exit 4");
  auto& view = *platform::headless::last_web_view();
  std::vector<platform::PageQuestion>& notes = view.questions;
  show_address("https://elsewhere.example.org/page");
  choose(BrowsingCommand::OpenInBrowser);
  ASSERT_TRUE(testing::reap_all_children());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].heading, "No browser opened “elsewhere.example.org”");
  EXPECT_EQ(notes[0].text,
            "No web browser on this computer took the address. Choose a default web browser in "
            "the system settings, then try again.");
  EXPECT_EQ(notes[0].accept, "");
  EXPECT_EQ(notes[0].refuse, "_Close");

  // While the note is open, another failure adds none.
  controls_->delegate.link_chosen("https://other.example.net/");
  ASSERT_TRUE(testing::reap_all_children());
  EXPECT_EQ(notes.size(), 1u);

  // Closed, the next failure is told again: the title bar's button, with no
  // opener on the path at all.
  std::move(view.question_answer)(platform::PageAnswer{.refused = true});
  std::filesystem::remove(path.log().parent_path() / "xdg-open");
  view_->window().native().impl().browser_pressed();
  ASSERT_TRUE(testing::reap_all_children());
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].heading, "No browser opened “elsewhere.example.org”");
}

TEST_F(BrowsingCommandsTest, TellsNothingWhenTheBrowserTookTheAddress) {
  testing::StandInPath path;
  path.add("xdg-open", "exit 0");
  show_address("https://elsewhere.example.org/page");
  choose(BrowsingCommand::OpenInBrowser);
  ASSERT_TRUE(testing::reap_all_children());
  EXPECT_TRUE(platform::headless::last_web_view()->questions.empty());
}

TEST(NoBrowserNote, SaysWhetherOpenersAreStillBusy) {
  const auto busy = no_browser_note("https://[2001:db8::1]:8443/x", {"8 openers", true});
  EXPECT_EQ(busy.heading, "No browser opened “[2001:db8::1]:8443”");
  EXPECT_EQ(busy.text,
            "Too many addresses are still on their way to the browser. Try again once it has "
            "opened them.");
  const auto refused = no_browser_note("https://a.test/", {"return code 3"});
  EXPECT_EQ(refused.heading, "No browser opened “a.test”");
  EXPECT_NE(refused.text, busy.text);
}

// The engine's Save Image As, chosen in the context menu with no click on the
// page still alive: the view's download is the user's, and only that one.
TEST_F(BrowsingCommandsTest, AChoiceInTheContextMenuLetsItsDownloadThrough) {
  platform::WebView::Impl& view = *platform::headless::last_web_view();
  ::testing::internal::CaptureStderr();
  controls_->delegate.context_menu_item_chosen();
  platform::headless::start_download(view);
  platform::headless::start_download(view);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(view.downloads_decided, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace quillmere::web
