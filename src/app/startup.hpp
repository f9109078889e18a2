// The start-up sequence: menu, configuration, event loop, main window, web
// view, then the event loop for the rest of the process.
#pragma once

#include <string_view>

#include "platform/event_loop.hpp"
#include "web/page_message.hpp"
#include "web/web_view.hpp"
#include "web/web_view_error.hpp"

namespace quillmere::app {

struct StartupOptions {
  platform::LoopOptions loop;
};

// What the test app may change about the web view; the product keeps these.
struct WebViewStartup {
  platform::WebViewOptions options;
  web::PageMessageHandler page_message_handler = web::handle_page_message;
};

// Runs the sequence on the configuration `document`. Returns only when the
// web view rejects the start address; every other failure is a fatal stop.
web::WebViewError start_up(std::string_view document, const StartupOptions& options,
                           const WebViewStartup& web_view_startup = {});

// What `main` does with the returned error: the "Error: " line on standard
// error, and the exit status 1.
int report_startup_error(const web::WebViewError& error);

}  // namespace quillmere::app
