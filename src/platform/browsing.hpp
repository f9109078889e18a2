// What the menu's browsing section and the view's context menu ask of a
// backend: draw the items and tell which one the user chose, and the page
// operations those items run. Everything here runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/native_window.hpp"
#include "platform/web_view.hpp"
#include "shell/about_facts.hpp"
#include "shell/browsing_menu.hpp"

namespace quillmere::platform {

// Told what the user chose. Called on the main thread, outside any call into
// the view or the menu.
class BrowsingDelegate {
 public:
  // An item of the browsing section, by the pointer or its key.
  virtual void command_chosen(shell::BrowsingCommand command) = 0;
  // The context menu's item for a link, with the link's address.
  virtual void link_chosen(const std::string& address) = 0;
  // The user clicked in the view's context menu or pressed a key there that
  // chooses an item, before the item does its work: a download or a
  // navigation that follows is the user's own. Called while the menu
  // handles the event: it only takes note.
  virtual void context_menu_item_chosen() = 0;
  // The zoom the menu shows may be out of date: a page finished loading,
  // or the focus left the page (the user may be about to open the menu
  // after zooming with the page's keys).
  virtual void zoom_may_have_changed() = 0;
  // The file name, without its extension, that a print to a file proposes
  // for the page titled `title` (empty when it has none) at `address`.
  virtual std::string print_file_name(const std::string& title, const std::string& address) = 0;

 protected:
  ~BrowsingDelegate() = default;
};

// While this lives: the browsing section is shown in the application
// menu, above its own items, each item with its key; the keys whose handler
// is shell::KeyHandler::Menu run the item when the page leaves them
// unhandled; the view's context menu offers `link_item_title` for a link in
// place of opening it in a new window, and none of the engine's items that
// would open a new window.
class BrowsingControls {
 public:
  struct Impl;

  explicit BrowsingControls(std::unique_ptr<Impl> impl);
  BrowsingControls(BrowsingControls&&) noexcept;
  BrowsingControls& operator=(BrowsingControls&&) noexcept;
  ~BrowsingControls();

  // Shows `title` on `command`'s item from now on.
  void set_title(shell::BrowsingCommand command, const std::string& title);

  // Runs `script` in the page world of the view's main frame; `done` gets
  // its value as text when it is a string, none when it is not or the
  // script failed, and never runs once this is gone.
  void run_page_script(const std::string& script,
                       std::move_only_function<void(std::optional<std::string>)> done);

  void go_back();
  void go_forward();
  // Reloads what the view shows, as the view's own reload key does.
  void reload();
  // Opens the view's find bar, or gives it the focus with its text selected.
  // The bar sits above the page, hidden until asked for; its next and
  // previous keys work while it has a text.
  void find();
  // The print dialog, as the page's window.print() opens it too. Printing
  // to a file proposes the delegate's print_file_name in the desktop's
  // documents folder (the home folder without one), or in the folder the
  // last print to a file went to; the printer, settings and page setup the
  // user printed with last are those it starts from, for the rest of the run.
  void print();
  // Puts `text` on the desktop's clipboard.
  void copy_text(const std::string& text);
  // The system's About window for the program, modal to the window.
  void show_about(const shell::AboutFacts& facts);

 private:
  std::unique_ptr<Impl> impl_;
};

// `window` holds `view`; both and `delegate` must outlive the result.
[[nodiscard]] BrowsingControls attach_browsing_controls(NativeWindow& window, WebView& view,
                                                        const shell::BrowsingMenu& menu,
                                                        const std::string& link_item_title,
                                                        BrowsingDelegate& delegate);

}  // namespace quillmere::platform
