#include "platform/gtk/window_controls.hpp"

#include <algorithm>
#include <string>

#include "platform/gtk/c_callback.hpp"
#include "platform/gtk/decoration_layout.hpp"
#include "text/translation.hpp"

namespace quillmere::platform::gtk {
namespace {

constexpr int SPACING = 6;
// How close to the screen's top edge the pointer brings the hidden controls
// back in full screen, and how far below them it may go before they hide.
constexpr double TOP_EDGE = 2;
// Larger than the distance that reveals them, so small pointer movements near the edge do not make
// the controls flicker.
constexpr double BELOW_CONTROLS = 12;

GtkMenuButton* main_menu_button(GMenuModel* app_menu) {
  GtkWidget* button = gtk_menu_button_new();
  gtk_menu_button_set_icon_name(GTK_MENU_BUTTON(button), "open-menu-symbolic");
  gtk_menu_button_set_menu_model(GTK_MENU_BUTTON(button), app_menu);
  gtk_widget_set_focus_on_click(button, FALSE);
  gtk_widget_set_tooltip_text(button, _("Main menu"));
  // An icon alone gives a screen reader nothing to say but the class name.
  gtk_accessible_update_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 _("Main menu"), -1);
  return GTK_MENU_BUTTON(button);
}

// Once the popover has gone: GTK 4.18 hands the focus to the menu button as
// the popover closes, after telling that it hid.
void give_back_focus(GtkWidget* content) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer widget) noexcept -> gboolean {
        if (gtk_widget_get_root(GTK_WIDGET(widget))) gtk_widget_grab_focus(GTK_WIDGET(widget));
        return G_SOURCE_REMOVE;
      },
      g_object_ref(content), g_object_unref);
}

}  // namespace

struct WindowControlsCallbacks {
  static void layout_changed(GObject*, GParamSpec*, gpointer self) noexcept {
    guard_c_callback("a button layout change",
                     [&] { static_cast<WindowControls*>(self)->apply_layout(); });
  }

  static void menu_shown_or_hidden(GObject* popover, GParamSpec*, gpointer self) noexcept {
    guard_c_callback("the main menu's showing", [&] {
      auto& controls = *static_cast<WindowControls*>(self);
      controls.menu_open_ = gtk_widget_get_visible(GTK_WIDGET(popover));
      if (!controls.menu_open_) {
        // Escape, a chosen item or a click elsewhere: the keys go to the page again.
        if (GtkWidget* content = gtk_overlay_get_child(controls.overlay_)) {
          give_back_focus(content);
        }
      }
      controls.update_revealed();
    });
  }

  static void full_screen_changed(GObject*, GParamSpec*, gpointer self) noexcept {
    guard_c_callback("a full-screen change", [&] {
      auto& controls = *static_cast<WindowControls*>(self);
      controls.full_screen_ = gtk_window_is_fullscreen(controls.window_);
      // Each change starts afresh: entering full screen hides the controls until the pointer
      // reaches the top edge, even if it was there when full screen last ended.
      controls.pointer_at_top_ = false;
      controls.update_revealed();
    });
  }

  static void pointer_moved(GtkEventControllerMotion*, double, double y, gpointer self) noexcept {
    guard_c_callback("a pointer move",
                     [&] { static_cast<WindowControls*>(self)->pointer_moved(y); });
  }
};

WindowControls::WindowControls(GtkWindow* window, GtkOverlay* overlay, GMenuModel* app_menu)
    : window_(window), overlay_(overlay), menu_button_(main_menu_button(app_menu)) {
  // The button makes its popover when it is given a menu model, so `app_menu` must not be null
  // here.
  signals_.emplace_back(gtk_menu_button_get_popover(menu_button_), "notify::visible",
                        G_CALLBACK(WindowControlsCallbacks::menu_shown_or_hidden), this);
  // Lets a change of the desktop's button layout take effect while the window is open.
  signals_.emplace_back(gtk_widget_get_settings(GTK_WIDGET(window)),
                        "notify::gtk-decoration-layout",
                        G_CALLBACK(WindowControlsCallbacks::layout_changed), this);
}

WindowControls::~WindowControls() = default;

std::unique_ptr<WindowControls> WindowControls::floating(GtkWindow* window, GtkOverlay* overlay,
                                                         GMenuModel* app_menu) {
  // The signals hold this object's address, so it lives on the heap and only the owning pointer
  // moves.
  std::unique_ptr<WindowControls> self(new WindowControls(window, overlay, app_menu));
  // A hidden title bar keeps the client-side frame without drawing a bar.
  GtkWidget* no_title_bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_widget_set_visible(no_title_bar, FALSE);
  gtk_window_set_titlebar(window, no_title_bar);

  // One group per top corner, each no larger than its buttons, so the page
  // between them keeps its clicks. Start and end mirror in right-to-left
  // locales, as GTK's header bar does.
  for (const GtkPackType side : {GTK_PACK_START, GTK_PACK_END}) {
    GtkWidget* group = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, SPACING);
    gtk_widget_set_margin_top(group, SPACING);
    gtk_widget_set_margin_start(group, SPACING);
    gtk_widget_set_margin_end(group, SPACING);
    GtkWidget* controls = gtk_window_controls_new(side);
    gtk_box_append(GTK_BOX(group), controls);
    // Start goes in first, so index 0 is the start side and 1 the end side in both lists;
    // apply_layout relies on that order.
    self->sides_.push_back(GTK_WINDOW_CONTROLS(controls));
    // The menu button sits beside the window buttons in the start corner, which therefore has
    // something to show even when the layout puts no buttons there.
    if (side == GTK_PACK_START) gtk_box_append(GTK_BOX(group), GTK_WIDGET(self->menu_button_));

    GtkWidget* corner = gtk_revealer_new();
    gtk_revealer_set_transition_type(GTK_REVEALER(corner), GTK_REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
    // Shown from the start; only full screen hides the corners, through update_revealed.
    gtk_revealer_set_reveal_child(GTK_REVEALER(corner), TRUE);
    gtk_revealer_set_child(GTK_REVEALER(corner), group);
    gtk_widget_set_halign(corner, side == GTK_PACK_START ? GTK_ALIGN_START : GTK_ALIGN_END);
    gtk_widget_set_valign(corner, GTK_ALIGN_START);
    gtk_overlay_add_overlay(overlay, corner);
    self->corners_.push_back(GTK_REVEALER(corner));
  }

  self->signals_.emplace_back(window, "notify::fullscreened",
                              G_CALLBACK(WindowControlsCallbacks::full_screen_changed), self.get());
  GtkEventController* motion = gtk_event_controller_motion_new();
  // In the capture phase the window sees the motion before the page does, so a page that handles
  // pointer events cannot keep it from the controls. The y passed on is relative to the window.
  gtk_event_controller_set_propagation_phase(motion, GTK_PHASE_CAPTURE);
  self->signals_.emplace_back(motion, "motion", G_CALLBACK(WindowControlsCallbacks::pointer_moved),
                              self.get());
  // The window takes ownership of the controller.
  gtk_widget_add_controller(GTK_WIDGET(window), motion);
  // The settings signal reports changes only, so the current layout has to be applied once by
  // hand.
  self->apply_layout();
  return self;
}

std::unique_ptr<WindowControls> WindowControls::header_bar(GtkWindow* window, GtkOverlay* overlay,
                                                           GMenuModel* app_menu) {
  std::unique_ptr<WindowControls> self(new WindowControls(window, overlay, app_menu));
  GtkWidget* bar = gtk_header_bar_new();
  // An empty box replaces the window title the bar would otherwise show.
  gtk_header_bar_set_title_widget(GTK_HEADER_BAR(bar), gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
  gtk_header_bar_pack_start(GTK_HEADER_BAR(bar), GTK_WIDGET(self->menu_button_));
  gtk_window_set_titlebar(window, bar);
  // Set before apply_layout, which passes the layout to the bar only when this is present. It is
  // also what marks this shape for height_above_content.
  self->bar_ = GTK_HEADER_BAR(bar);
  self->apply_layout();
  return self;
}

// Floating controls lie over the page and take no height from it, hence 0. For a header bar this
// is its natural height at `width`, measured on request, so it does not depend on the bar having
// been laid out.
int WindowControls::height_above_content(int width) const {
  if (!bar_) return 0;
  int natural = 0;
  gtk_widget_measure(GTK_WIDGET(bar_), GTK_ORIENTATION_VERTICAL, width, nullptr, &natural, nullptr,
                     nullptr);
  return natural;
}

void WindowControls::open_main_menu() {
  // Hidden controls in full screen come back while the menu is open: the
  // menu hangs from its button.
  menu_open_ = true;
  // The flag is raised by hand because the popover's own signal comes only once it is showing;
  // when the menu closes, menu_shown_or_hidden clears it.
  update_revealed();
  gtk_menu_button_popup(menu_button_);
}

void WindowControls::apply_layout() {
  const std::string layout = decoration_layout(GTK_WIDGET(window_));
  if (bar_) gtk_header_bar_set_decoration_layout(bar_, layout.c_str());
  for (std::size_t i = 0; i < sides_.size(); ++i) {
    // The layout must be set before asking whether the side is empty. With ":close", index 0 is
    // empty: its controls are hidden but the corner stays for the menu button. Index 1 has the
    // close button, so both its controls and its corner are visible.
    gtk_window_controls_set_decoration_layout(sides_[i], layout.c_str());
    const bool empty = gtk_window_controls_get_empty(sides_[i]);
    gtk_widget_set_visible(GTK_WIDGET(sides_[i]), !empty);
    // The end corner holds its controls alone: with none, nothing is there.
    if (i > 0) gtk_widget_set_visible(GTK_WIDGET(corners_[i]), !empty);
  }
}

void WindowControls::pointer_moved(double y) {
  // Outside full screen the controls are revealed anyway, so pointer moves need no work.
  if (!full_screen_) return;
  if (y <= TOP_EDGE) {
    pointer_at_top_ = true;
  } else if (pointer_at_top_) {
    // The taller corner sets the limit. With heights of 40 and 46, controls already brought back
    // stay until the pointer passes y = 58, which is 46 + 12. A pointer at y = 30 that has not
    // touched the top edge reveals nothing, because this branch is skipped.
    int bottom = 0;
    for (GtkRevealer* corner : corners_) {
      bottom = std::max(bottom, gtk_widget_get_height(GTK_WIDGET(corner)));
    }
    pointer_at_top_ = y <= bottom + BELOW_CONTROLS;
  }
  update_revealed();
}

void WindowControls::update_revealed() {
  // One reason is enough, so an open menu keeps the controls in place after the pointer has left
  // the top.
  const bool revealed = !full_screen_ || menu_open_ || pointer_at_top_;
  for (GtkRevealer* corner : corners_) gtk_revealer_set_reveal_child(corner, revealed);
}

}  // namespace quillmere::platform::gtk
