// The main window's own controls: the main menu button, and minimise,
// maximise and close in the desktop's button layout, following it when it
// changes.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "platform/gtk/signal_connection.hpp"

namespace quillmere::platform::gtk {

class WindowControls {
 public:
  // The see-through title bar: no bar of its own, the controls float over
  // the top corners of `overlay`'s content, which runs under them. In full
  // screen they hide until the pointer reaches the top edge.
  static std::unique_ptr<WindowControls> floating(GtkWindow* window, GtkOverlay* overlay,
                                                  GMenuModel* app_menu);
  // The opaque title bar: an ordinary header bar showing no title, above
  // `overlay`.
  static std::unique_ptr<WindowControls> header_bar(GtkWindow* window, GtkOverlay* overlay,
                                                    GMenuModel* app_menu);

  WindowControls(const WindowControls&) = delete;
  WindowControls& operator=(const WindowControls&) = delete;
  ~WindowControls();

  // What the controls add above the content at `width`: nothing when they float.
  int height_above_content(int width) const;

  // Opens the main menu with its first item ready for the arrow keys; when
  // it closes, the content has the focus again.
  void open_main_menu();

 private:
  WindowControls(GtkWindow* window, GtkOverlay* overlay, GMenuModel* app_menu);
  void apply_layout();
  void pointer_moved(double y);
  void update_revealed();

  friend struct WindowControlsCallbacks;

  // Borrowed: the window owns them all.
  GtkWindow* window_;
  GtkOverlay* overlay_;
  GtkMenuButton* menu_button_;
  GtkHeaderBar* bar_ = nullptr;
  std::vector<GtkWindowControls*> sides_;
  // The floating groups, one per top corner; empty with a header bar.
  std::vector<GtkRevealer*> corners_;

  bool full_screen_ = false;
  bool menu_open_ = false;
  bool pointer_at_top_ = false;
  std::vector<SignalConnection> signals_;
};

}  // namespace quillmere::platform::gtk
