// The start-up sequence: menu, configuration, event loop, main window, web
// view, then the event loop for the rest of the process.
#pragma once

#include <string_view>
#include <variant>

#include "platform/event_loop.hpp"
#include "platform/web_engine.hpp"
#include "web/main_view.hpp"
#include "web/page_message.hpp"
#include "web/web_view_error.hpp"

namespace quillmere::app {

struct StartupOptions {
  platform::LoopOptions loop;
};

// What the test app may change about the main view; the product keeps these.
struct MainViewStartup {
  platform::NetworkSettings network;
  platform::WebViewOptions options;
  web::PageMessageHandler page_message_handler = web::handle_page_message;
};

// Why the start-up sequence returned instead of running the loop: the web
// view rejected the start address, another instance runs and was asked to
// show its window, or another instance runs and does not answer.
using StartupStop =
    std::variant<web::WebViewError, platform::OtherInstanceShown, platform::OtherInstanceHung>;

// Runs the sequence on the configuration `document`, whose version is the
// one the build resolved and compiled in (no version file is read). A
// document that does not parse, and every other failure of a step that
// cannot fail in a correct build, is a fatal stop (FATAL_EXIT_STATUS).
[[nodiscard]] StartupStop start_up(std::string_view document, const StartupOptions& options,
                                   const MainViewStartup& main_view_startup = {});

// What `main` does with it: for the web view's error the "Error: " line on
// standard error and the exit status 1; for the other instance, the status
// its activation gave; for one that does not answer, a line on standard
// error that says so and FATAL_EXIT_STATUS.
[[nodiscard]] int report_startup_stop(const StartupStop& stop);

}  // namespace quillmere::app
