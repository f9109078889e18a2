#include "web/browsing_commands.hpp"

#include <expected>
#include <utility>

#include "log/log.hpp"
#include "web/browser_launcher.hpp"
#include "web/page_message.hpp"

namespace quillmere::web {
namespace {

void report_launch_failure(const LaunchError& error) {
  log::note("no browser: " + error.description);
}

}  // namespace

void open_chosen_in_browser(const std::string& address) {
  const auto checked = web_address(address);
  if (!checked) {
    log::note("not opened in the browser: not a web address");
    return;
  }
  auto started = open_in_browser(*checked, [](std::expected<void, LaunchError> outcome) {
    if (!outcome) report_launch_failure(outcome.error());
  });
  if (!started) report_launch_failure(started.error());
}

std::unique_ptr<BrowsingCommands> BrowsingCommands::attach(platform::NativeWindow& window,
                                                           platform::WebView& view,
                                                           shell::AboutFacts about) {
  std::unique_ptr<BrowsingCommands> self(new BrowsingCommands(view, std::move(about)));
  self->controls_.emplace(platform::attach_browsing_controls(
      window, view, shell::build_browsing_menu(self->about_.product_name), _(OPEN_LINK_IN_BROWSER),
      *self));
  return self;
}

BrowsingCommands::BrowsingCommands(platform::WebView& view, shell::AboutFacts about)
    : view_(view), about_(std::move(about)) {}

BrowsingCommands::~BrowsingCommands() = default;

void BrowsingCommands::command_chosen(shell::BrowsingCommand command) {
  using shell::BrowsingCommand;
  if (const auto script = shell::zoom_script(command)) {
    run_zoom_script(*script);
    return;
  }
  platform::BrowsingControls& controls = *controls_;
  switch (command) {
    case BrowsingCommand::Back:
      controls.go_back();
      return;
    case BrowsingCommand::Forward:
      controls.go_forward();
      return;
    case BrowsingCommand::Reload:
      controls.reload();
      return;
    case BrowsingCommand::Find:
      controls.find();
      return;
    case BrowsingCommand::Print:
      controls.print();
      return;
    case BrowsingCommand::CopyAddress:
      controls.copy_text(view_.address());
      return;
    case BrowsingCommand::OpenInBrowser:
      open_chosen_in_browser(view_.address());
      return;
    case BrowsingCommand::About:
      controls.show_about(about_);
      return;
    case BrowsingCommand::ZoomOut:
    case BrowsingCommand::ZoomReset:
    case BrowsingCommand::ZoomIn:
      return;
  }
}

void BrowsingCommands::link_chosen(const std::string& address) { open_chosen_in_browser(address); }

void BrowsingCommands::zoom_may_have_changed() { run_zoom_script(shell::STORED_ZOOM_SCRIPT); }

// A page where the script fails (the page script did not run, or the page
// replaced its functions) or stores nothing is at the engine's own zoom:
// 100 %.
void BrowsingCommands::run_zoom_script(std::string_view script) {
  controls_->run_page_script(std::string(script), [this](std::optional<std::string> stored) {
    controls_->set_title(shell::BrowsingCommand::ZoomReset, shell::zoom_title(stored));
  });
}

}  // namespace quillmere::web
