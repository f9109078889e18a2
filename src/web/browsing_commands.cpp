/*
 * Carries out the choices made in the browsing menu and the context menu. The platform calls in
 * through the delegate methods, which pass the work to the attached controls, the browser opener
 * or the menu-choice recorder. Zoom takes a longer path: a script runs in the page, and its answer
 * sets the title of the zoom-reset item.
 */
#include "web/browsing_commands.hpp"

#include <utility>

#include "web/print_file_name.hpp"

namespace quillmere::web {

std::unique_ptr<BrowsingCommands> BrowsingCommands::attach(platform::NativeWindow& window,
                                                           platform::WebView& view,
                                                           ChosenBrowserOpener& browser,
                                                           shell::ContextMenuChoice& menu_choice,
                                                           shell::AboutFacts about) {
  std::unique_ptr<BrowsingCommands> self(
      new BrowsingCommands(view, browser, menu_choice, std::move(about)));
  // The controls take the new object as their delegate, so it must already exist at its final
  // address; they are therefore added here and not in the constructor. The product name is read
  // from about_ because the parameter has been moved from.
  self->controls_.emplace(platform::attach_browsing_controls(
      window, view, shell::build_browsing_menu(self->about_.product_name), _(OPEN_LINK_IN_BROWSER),
      *self));
  return self;
}

BrowsingCommands::BrowsingCommands(platform::WebView& view, ChosenBrowserOpener& browser,
                                   shell::ContextMenuChoice& menu_choice, shell::AboutFacts about)
    : view_(view), browser_(browser), menu_choice_(menu_choice), about_(std::move(about)) {}

BrowsingCommands::~BrowsingCommands() = default;

void BrowsingCommands::command_chosen(shell::BrowsingCommand command) {
  using shell::BrowsingCommand;
  // Zoom commands are recognised by having a script and leave here, before the switch.
  if (const auto script = shell::zoom_script(command)) {
    run_zoom_script(*script);
    return;
  }
  // Holds a value from attach onwards, which is why it is dereferenced without a check.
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
      browser_.open(view_.address());
      return;
    case BrowsingCommand::About:
      controls.show_about(about_);
      return;
    // Listed so that the switch names these commands too; one that has a script has already
    // returned above.
    case BrowsingCommand::ZoomOut:
    case BrowsingCommand::ZoomReset:
    case BrowsingCommand::ZoomIn:
      return;
  }
}

void BrowsingCommands::link_chosen(const std::string& address) { browser_.open(address); }

std::string BrowsingCommands::print_file_name(const std::string& title,
                                              const std::string& address) {
  // The qualifier is needed: inside the class the plain name finds this method, which would then
  // call itself.
  return web::print_file_name(title, address);
}

void BrowsingCommands::context_menu_item_chosen() {
  menu_choice_.chosen(shell::ContextMenuChoice::Clock::now());
}

void BrowsingCommands::zoom_may_have_changed() { run_zoom_script(shell::STORED_ZOOM_SCRIPT); }

// A page where the script fails (the page script did not run, or the page
// replaced its functions) or stores nothing is at the engine's own zoom:
// 100 %.
void BrowsingCommands::run_zoom_script(std::string_view script) {
  // The answer arrives through a callback, and the title is built from what the script returned,
  // not from the command chosen, so the menu follows the page's stored zoom.
  controls_->run_page_script(std::string(script), [this](std::optional<std::string> stored) {
    controls_->set_title(shell::BrowsingCommand::ZoomReset, shell::zoom_title(stored));
  });
}

}  // namespace quillmere::web
