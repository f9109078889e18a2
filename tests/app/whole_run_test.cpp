// The start-up sequence and the run after it on the headless backend: the menu,
// the window, the web view and the event loop as start-up wires them, driven
// the way a user and a page would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/handle_event.hpp"
#include "app/startup.hpp"
#include "headless_platform.hpp"
#include "platform/main_queue.hpp"
#include "quillmere/assets.hpp"
#include "shell/menu.hpp"

namespace quillmere::app {
namespace {

using platform::WebView;

using Play = std::move_only_function<void(WebView::Impl& view)>;

// Runs the program on the embedded document with `play` on the main loop
// once start-up's own queued work has run. Standard output goes where
// standard error goes, so the death test reads both.
void run_program(Play play) {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  platform::queue_on_main_loop([play = std::move(play)]() mutable {
    platform::queue_on_main_loop(
        [play = std::move(play)]() mutable { play(*platform::headless::last_web_view()); });
  });
  static_cast<void>(
      start_up(assets::EMBEDDED_CONFIG, {.loop = {.application_id = "org.quillmere.Test"}}));
}

void post(WebView::Impl& view, platform::Event event) {
  view.window.loop.posted.push_back(std::move(event));
}

// Later work on the main loop: what the window and the view were asked.
void report_after(std::move_only_function<std::string()> what) {
  platform::queue_on_main_loop([what = std::move(what)]() mutable { std::cout << what(); });
}

std::string joined(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& call : calls) text += call + "\n";
  return text;
}

const std::string BANNER_LINE = std::string(BANNER) + "\n";
const platform::Event CLOSE_REQUESTED =
    platform::WindowEvent{platform::WindowEventKind::CloseRequested};

TEST(WholeRunDeathTest, TheCloseItemMinimisesAndTheCloseButtonEndsTheRun) {
  const shell::MenuId close_id = shell::build_app_menu("").close_item.menu_id();
  EXPECT_EXIT(run_program([close_id](WebView::Impl& view) {
                post(view, platform::MenuActivation{close_id});
                post(view, CLOSE_REQUESTED);
                // Delivered: the run goes on while the page is asked.
                post(view, platform::MenuActivation{close_id});
                post(view, platform::PageLeaveAnswered{true});
                // Never delivered: the page let go, which ended the run.
                post(view, platform::MenuActivation{close_id});
              }),
              testing::ExitedWithCode(0),
              "^" + BANNER_LINE + "Clicked on MenuId\\(1\\)\nClicked on false\n" +
                  "Clicked on MenuId\\(1\\)\nClicked on false\n$");
}

TEST(WholeRunDeathTest, APageSwitchesFullScreenOnlyAfterTheUsersClick) {
  EXPECT_EXIT(run_program([](WebView::Impl& view) {
                platform::headless::post_message(view, "fullscreen");
                view.window.observer->user_activated();
                platform::headless::post_message(view, "fullscreen");
                report_after([&view] { return joined(view.window.calls); });
                post(view, CLOSE_REQUESTED);
              }),
              testing::ExitedWithCode(0),
              "^" + BANNER_LINE + "show\nrequest_redraw\nenter_full_screen\n$");
}

TEST(WholeRunDeathTest, ADownloadNeedsAClickAndAFrameOfAnotherOriginOnlyItsOwn) {
  EXPECT_EXIT(
      run_program([](WebView::Impl& view) {
        using platform::FrameChain;
        namespace headless = platform::headless;
        const std::string page = "https://notes.example.com";
        const FrameChain ads{{"https://ads.example", page}};
        headless::start_download(view);
        view.window.observer->user_activated();
        headless::start_download(view);
        report_after([&view] {
          return std::string(view.downloads_decided == std::vector{false, true} ? "dropped, saved\n"
                                                                                : "wrong\n");
        });
        // A click in the page is not the frame's, and stays the page's.
        view.window.observer->user_activated();
        headless::activate_in_frame(view, FrameChain{{page}});
        headless::post_message(view, u"fullscreen", ads);
        report_after([&view] { return joined(view.window.calls); });
        // A click in the frame is.
        view.window.observer->user_activated();
        headless::activate_in_frame(view, ads);
        headless::post_message(view, u"fullscreen", ads);
        report_after([&view] { return joined(view.window.calls); });
        post(view, CLOSE_REQUESTED);
      }),
      testing::ExitedWithCode(0),
      "^" + BANNER_LINE + "download refused: no click or key press on the page before it\n" +
          "dropped, saved\nshow\nrequest_redraw\nshow\nrequest_redraw\nenter_full_screen\n$");
}

TEST(WholeRunDeathTest, AnEndedWebProcessIsReloadedAndSaidSo) {
  EXPECT_EXIT(run_program([](WebView::Impl& view) {
                platform::headless::end_web_process(view, platform::ProcessEnd::Crashed);
                report_after([&view] { return joined(view.calls); });
                post(view, CLOSE_REQUESTED);
              }),
              testing::ExitedWithCode(0),
              "^" + BANNER_LINE +
                  "The page's web process ended unexpectedly \\(it crashed\\); reloading "
                  "https://notes.example.com/#/notes\n"
                  "load https://notes.example.com/#/notes\n"
                  "load https://notes.example.com/#/notes\n$");
}

TEST(WholeRun, AnEmptyWindowListStopsAtTheWebViewWithTheParseError) {
  const StartupStop stop = start_up(R"({"app": {"windows": []}})", StartupOptions{});
  ASSERT_TRUE(std::holds_alternative<web::WebViewError>(stop));
  EXPECT_EQ(std::get<web::WebViewError>(stop).debug_text(), "UrlError(RelativeUrlWithoutBase)");
}

}  // namespace
}  // namespace quillmere::app
