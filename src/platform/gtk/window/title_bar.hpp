// The main window's title bar: a header bar above the page holding the main
// menu button and the window controls in the desktop's button layout as the
// user set it, a thin line for a load along its lower edge and, off the
// app's site, the other site's host, the home button and the browser button. In full screen it
// slides over the page's top edge while the pointer is there.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/title_bar.hpp"

namespace quillmere::platform::gtk {

class TitleBar {
 public:
  // The bar of `window`, first in `column`, above `overlay`, which holds
  // the content. With `follows_page` the bar takes the looks set_look gives
  // (the see-through title bar); otherwise it stays the theme's.
  TitleBar(GtkWindow* window, GtkBox* column, GtkOverlay* overlay, GMenuModel* app_menu,
           bool follows_page);
  TitleBar(const TitleBar&) = delete;
  TitleBar& operator=(const TitleBar&) = delete;
  ~TitleBar();

  // The bar's height at `width`.
  int height_above_content(int width) const;

  // Opens the main menu with its first item ready for the arrow keys; when
  // it closes, the content has the focus again.
  void open_main_menu();

  void set_look(const std::optional<TitleBarLook>& look);
  void set_load_progress(std::optional<double> fraction);
  void set_off_site(const std::optional<OffSiteBar>& bar);
  void set_home_handler(std::move_only_function<void()> pressed) {
    home_pressed_ = std::move(pressed);
  }
  void set_browser_handler(std::move_only_function<void()> pressed) {
    browser_pressed_ = std::move(pressed);
  }

 private:
  void place_bar();
  void pointer_moved(double y);
  void update_revealed();

  friend struct TitleBarCallbacks;

  // Borrowed: the window owns them.
  GtkWindow* window_;
  GtkBox* column_;
  GtkOverlay* overlay_;
  GtkHeaderBar* bar_;
  GtkMenuButton* menu_button_;
  GtkProgressBar* load_line_;
  GtkWidget* off_site_;
  GtkLabel* host_;
  GtkButton* home_;
  GtkButton* browser_;
  // In the content's overlay: holds the bar in full screen.
  GtkRevealer* full_screen_slot_;
  // Owned: the bar with its load line, moved between the column and the
  // full-screen slot.
  GObjectPtr<GtkWidget> bar_with_line_;
  // The look's colours for this window's display.
  GObjectPtr<GtkCssProvider> look_style_;
  const bool follows_page_;

  std::move_only_function<void()> home_pressed_;
  std::move_only_function<void()> browser_pressed_;
  bool full_screen_ = false;
  bool menu_open_ = false;
  bool pointer_at_top_ = false;
  // Until it runs, the bar stays over the page just put in full screen.
  guint slide_up_ = 0;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
