// What the menu's browsing section and the context menu's link item do:
// the view's history, the page script's remembered zoom, find and print,
// the address to the clipboard or the browser, and the About window.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/browsing.hpp"
#include "shell/about_facts.hpp"
#include "shell/context_menu_choice.hpp"
#include "text/translation.hpp"
#include "web/chosen_browser_opener.hpp"

namespace quillmere::web {

// The context menu's item for a link; marked here, translated where it is
// shown.
inline constexpr const char* OPEN_LINK_IN_BROWSER = N_("Open Link in Browser");

// On the heap: the backend keeps a pointer to it as its delegate.
class BrowsingCommands final : public platform::BrowsingDelegate {
 public:
  // `view`, `browser` and `menu_choice`, which hears of each choice in the
  // context menu, must outlive this; the window holds the view.
  static std::unique_ptr<BrowsingCommands> attach(platform::NativeWindow& window,
                                                  platform::WebView& view,
                                                  ChosenBrowserOpener& browser,
                                                  shell::ContextMenuChoice& menu_choice,
                                                  shell::AboutFacts about);
  BrowsingCommands(const BrowsingCommands&) = delete;
  BrowsingCommands& operator=(const BrowsingCommands&) = delete;
  ~BrowsingCommands();

  // The zoom items change the zoom the page script keeps for the page's
  // origin, as its keys do, and the menu shows the zoom that is stored.
  // Open in Browser and the link item hand the address to the
  // ChosenBrowserOpener.
  void command_chosen(shell::BrowsingCommand command) override;
  void link_chosen(const std::string& address) override;
  void context_menu_item_chosen() override;
  void zoom_may_have_changed() override;
  // The page's title, made a safe file name (print_file_name.hpp).
  std::string print_file_name(const std::string& title, const std::string& address) override;

 private:
  BrowsingCommands(platform::WebView& view, ChosenBrowserOpener& browser,
                   shell::ContextMenuChoice& menu_choice, shell::AboutFacts about);
  void run_zoom_script(std::string_view script);

  // Borrowed.
  platform::WebView& view_;
  ChosenBrowserOpener& browser_;
  shell::ContextMenuChoice& menu_choice_;
  shell::AboutFacts about_;
  std::optional<platform::BrowsingControls> controls_;
};

}  // namespace quillmere::web
