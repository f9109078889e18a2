// The main window's view: the platform's web view with what recovers it and
// what hands on the addresses it does not show, and the channel through
// which its pages post messages to the native side.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "config/window_address.hpp"
#include "platform/web_view.hpp"
#include "shell/about_facts.hpp"
#include "shell/quit_question.hpp"
#include "web/web_view_error.hpp"
#include "web/website_data_checks.hpp"
#include "window/main_window.hpp"

namespace quillmere::web {

// Called on the main thread once per message, in the order the engine
// delivers them, with a copy of the posted string as UTF-8. Messages whose
// body is not a string (numbers, objects, null) are dropped before this.
// Nothing goes back to the page. Copyable, unlike the other callbacks: the
// start-up options keep one and hand the web view a copy.
using PageMessageHandler = std::function<void(shell::WindowControls& window, std::string message)>;

class BrowsingCommands;
class RecoveringView;

// The main window and the view that fills it; lives until the process ends.
class MainView {
 public:
  MainView(std::shared_ptr<window::MainWindow> window, std::unique_ptr<RecoveringView> view);
  MainView(MainView&&) noexcept;
  MainView& operator=(MainView&&) noexcept;
  ~MainView();

  window::MainWindow& window() const { return *window_; }
  // Asks the page, through its beforeunload handlers, before a way out ends
  // the run.
  shell::QuitQuestion& quit_question();

  // Adds the menu's browsing section and the context menu's link item
  // (BrowsingCommands), once; `about` is what the About item shows.
  void add_browsing_commands(shell::AboutFacts about);

 private:
  std::shared_ptr<window::MainWindow> window_;
  std::unique_ptr<RecoveringView> view_;
  // Before the view it acts on is gone.
  std::unique_ptr<BrowsingCommands> browsing_;
};

// Checks the start address, then builds the view on `engine`, which must
// outlive it, into the window, injects
// IPC_SHIM and `page_scripts`, and starts loading. On a bad start address
// nothing is created and the window is left untouched. What `website_data`,
// the engine's folder check, found once the view has its engine (folders
// that cannot be used, so that the view keeps nothing; damaged stores that
// were set aside; little space left) is reported on standard error and in
// the view; failed loads and ended web processes are recovered
// from as ViewRecovery says.
[[nodiscard]] std::expected<MainView, WebViewError> create_main_view(
    platform::WebEngine& engine, const WebsiteDataChecks& website_data,
    std::shared_ptr<window::MainWindow> window, const config::WindowAddress& start_address,
    std::span<const std::string_view> page_scripts, PageMessageHandler handler,
    const platform::WebViewOptions& options = {});

}  // namespace quillmere::web
