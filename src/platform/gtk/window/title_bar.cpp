#include "platform/gtk/window/title_bar.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gtk_compat.hpp"
#include "text/translation.hpp"

namespace quillmere::platform::gtk {
namespace {

// How close to the screen's top edge the pointer brings the hidden bar back
// in full screen, and how far below it it may go before the bar hides.
constexpr double TOP_EDGE = 2;
constexpr double BELOW_BAR = 12;
constexpr guint SHOWN_IN_FULL_SCREEN_MS = 600;

constexpr const char* TINTED = "quillmere-tinted";

// The load line: thin, on the bar's lower edge, never in the way of a click.
// The theme pulls the progress out over the trough's border by its negative
// margins; without a border they would make it narrower than nothing.
constexpr const char* TITLE_BAR_STYLE =
    "progressbar.quillmere-load-line > trough { min-height: 2px; border: none; "
    "  background: none; box-shadow: none; }"
    "progressbar.quillmere-load-line > trough > progress { min-height: 2px; border: none; "
    "  border-radius: 0; margin: 0; }";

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

// CSS numbers always take a decimal point: std::to_string would write the
// locale's separator, a comma in German, and the rule would not parse.
std::string css_colour(const shell::Colour& colour, double alpha = 1) {
  const auto channel = [](double value) {
    return std::to_string(std::lround(std::clamp(value, 0.0, 1.0) * 255));
  };
  char opacity[16];
  const auto written = std::to_chars(opacity, opacity + sizeof opacity, std::clamp(alpha, 0.0, 1.0),
                                     std::chars_format::fixed, 3);
  return "rgba(" + channel(colour.red) + "," + channel(colour.green) + "," + channel(colour.blue) +
         "," + std::string(opacity, written.ptr) + ")";
}

// The bar and all it holds in the look's colours, focused or not, with no
// line between bar and page: the theme's raised buttons and dimmed backdrop
// glyphs would lose the contrast the look was chosen for.
std::string look_css(const TitleBarLook& look) {
  const std::string bar = "headerbar." + std::string(TINTED);
  const std::string background = css_colour(look.background);
  const std::string glyphs = css_colour(look.glyphs);
  return bar + ", " + bar + ":backdrop { background: " + background + "; color: " + glyphs +
         "; border-color: " + background + "; box-shadow: none; }" + bar + " button, " + bar +
         " button:backdrop, " + bar + " label, " + bar + " label:backdrop { color: " + glyphs +
         "; background: none; border-color: transparent; box-shadow: none; text-shadow: none; "
         "-gtk-icon-shadow: none; }" +
         bar + " button:hover { background: " + css_colour(look.glyphs, 0.12) + "; }" + bar +
         " button:active, " + bar +
         " button:checked { background: " + css_colour(look.glyphs, 0.22) + "; }" + bar +
         " button.quillmere-off-site { border-color: " + css_colour(look.glyphs, 0.35) + "; }";
}

void install_title_bar_style(GdkDisplay* display) {
  static constexpr const char* INSTALLED_KEY = "quillmere-title-bar-style";
  if (g_object_get_data(G_OBJECT(display), INSTALLED_KEY)) return;
  GtkCssProvider* provider = gtk_css_provider_new();
  load_style_sheet(provider, TITLE_BAR_STYLE);
  gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(provider),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_set_data_full(G_OBJECT(display), INSTALLED_KEY, provider, g_object_unref);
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

struct TitleBarCallbacks {
  static void menu_shown_or_hidden(GObject* popover, GParamSpec*, gpointer self) noexcept {
    guard_c_callback("the main menu's showing", [&] {
      auto& title_bar = *static_cast<TitleBar*>(self);
      title_bar.menu_open_ = gtk_widget_get_visible(GTK_WIDGET(popover));
      if (!title_bar.menu_open_) {
        // Escape, a chosen item or a click elsewhere: the keys go to the page again.
        if (GtkWidget* content = gtk_overlay_get_child(title_bar.overlay_)) {
          give_back_focus(content);
        }
      }
      title_bar.update_revealed();
    });
  }

  static void full_screen_changed(GObject*, GParamSpec*, gpointer self) noexcept {
    guard_c_callback("a full-screen change", [&] {
      auto& title_bar = *static_cast<TitleBar*>(self);
      title_bar.full_screen_ = gtk_window_is_fullscreen(title_bar.window_);
      title_bar.pointer_at_top_ = false;
      title_bar.place_bar();
      if (title_bar.slide_up_) g_source_remove(title_bar.slide_up_);
      title_bar.slide_up_ = 0;
      if (!title_bar.full_screen_) {
        title_bar.update_revealed();
        return;
      }
      // Seen over the page a moment first, then slid up: the user sees where it went.
      title_bar.slide_up_ = g_timeout_add(SHOWN_IN_FULL_SCREEN_MS, slide_up, self);
    });
  }

  static gboolean slide_up(gpointer self) noexcept {
    guard_c_callback("the title bar sliding up", [&] {
      auto& title_bar = *static_cast<TitleBar*>(self);
      title_bar.slide_up_ = 0;
      title_bar.update_revealed();
    });
    return G_SOURCE_REMOVE;
  }

  static void pointer_moved(GtkEventControllerMotion*, double, double y, gpointer self) noexcept {
    guard_c_callback("a pointer move", [&] { static_cast<TitleBar*>(self)->pointer_moved(y); });
  }

  static void home_clicked(GtkButton*, gpointer self) noexcept {
    guard_c_callback("the home button", [&] {
      auto& title_bar = *static_cast<TitleBar*>(self);
      if (title_bar.home_pressed_) title_bar.home_pressed_();
    });
  }

  static void browser_clicked(GtkButton*, gpointer self) noexcept {
    guard_c_callback("the browser button", [&] {
      auto& title_bar = *static_cast<TitleBar*>(self);
      if (title_bar.browser_pressed_) title_bar.browser_pressed_();
    });
  }
};

TitleBar::TitleBar(GtkWindow* window, GtkBox* column, GtkOverlay* overlay, GMenuModel* app_menu,
                   bool follows_page)
    : window_(window),
      column_(column),
      overlay_(overlay),
      bar_(GTK_HEADER_BAR(gtk_header_bar_new())),
      menu_button_(main_menu_button(app_menu)),
      load_line_(GTK_PROGRESS_BAR(gtk_progress_bar_new())),
      off_site_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12)),
      host_(GTK_LABEL(gtk_label_new(nullptr))),
      home_(GTK_BUTTON(gtk_button_new())),
      browser_(GTK_BUTTON(gtk_button_new())),
      full_screen_slot_(GTK_REVEALER(gtk_revealer_new())),
      look_style_(adopt(gtk_css_provider_new())),
      follows_page_(follows_page) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  install_title_bar_style(display);
  gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(look_style_.get()),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

  // No title: the middle shows the other site's host and the way home, when
  // the view is off the app's site. The header bar follows the desktop's
  // button layout by itself, live, as the user set it.
  gtk_label_set_ellipsize(host_, PANGO_ELLIPSIZE_MIDDLE);
  gtk_widget_add_css_class(GTK_WIDGET(host_), "dim-label");
  gtk_widget_add_css_class(GTK_WIDGET(home_), "quillmere-off-site");
  gtk_widget_set_focus_on_click(GTK_WIDGET(home_), FALSE);
  gtk_widget_add_css_class(GTK_WIDGET(browser_), "quillmere-off-site");
  gtk_widget_set_focus_on_click(GTK_WIDGET(browser_), FALSE);
  gtk_box_append(GTK_BOX(off_site_), GTK_WIDGET(host_));
  gtk_box_append(GTK_BOX(off_site_), GTK_WIDGET(home_));
  gtk_box_append(GTK_BOX(off_site_), GTK_WIDGET(browser_));
  gtk_widget_set_visible(off_site_, FALSE);
  gtk_header_bar_set_title_widget(bar_, off_site_);
  gtk_header_bar_pack_start(bar_, GTK_WIDGET(menu_button_));

  gtk_widget_add_css_class(GTK_WIDGET(load_line_), "quillmere-load-line");
  gtk_widget_set_valign(GTK_WIDGET(load_line_), GTK_ALIGN_END);
  gtk_widget_set_can_target(GTK_WIDGET(load_line_), FALSE);
  gtk_widget_set_visible(GTK_WIDGET(load_line_), FALSE);

  GtkWidget* bar_with_line = gtk_overlay_new();
  gtk_overlay_set_child(GTK_OVERLAY(bar_with_line), GTK_WIDGET(bar_));
  gtk_overlay_add_overlay(GTK_OVERLAY(bar_with_line), GTK_WIDGET(load_line_));
  bar_with_line_ = retain(bar_with_line);
  // The bar sits in the content's column, not in the window's title-bar
  // slot: GTK's slot takes the first row below it from the content, so the
  // page's top row would take no click. A hidden widget in the slot keeps
  // the window's client-side frame.
  GtkWidget* slot = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_widget_set_visible(slot, FALSE);
  gtk_window_set_titlebar(window, slot);
  gtk_box_prepend(column, bar_with_line);

  gtk_revealer_set_transition_type(full_screen_slot_, GTK_REVEALER_TRANSITION_TYPE_SLIDE_DOWN);
  gtk_widget_set_valign(GTK_WIDGET(full_screen_slot_), GTK_ALIGN_START);
  // Out of full screen the slot is empty, and hidden: an empty revealer
  // over the page still takes the clicks on its top row.
  gtk_widget_set_visible(GTK_WIDGET(full_screen_slot_), FALSE);
  gtk_overlay_add_overlay(overlay, GTK_WIDGET(full_screen_slot_));

  signals_.emplace_back(gtk_menu_button_get_popover(menu_button_), "notify::visible",
                        G_CALLBACK(TitleBarCallbacks::menu_shown_or_hidden), this);
  signals_.emplace_back(window, "notify::fullscreened",
                        G_CALLBACK(TitleBarCallbacks::full_screen_changed), this);
  signals_.emplace_back(home_, "clicked", G_CALLBACK(TitleBarCallbacks::home_clicked), this);
  signals_.emplace_back(browser_, "clicked", G_CALLBACK(TitleBarCallbacks::browser_clicked), this);
  GtkEventController* motion = gtk_event_controller_motion_new();
  gtk_event_controller_set_propagation_phase(motion, GTK_PHASE_CAPTURE);
  signals_.emplace_back(motion, "motion", G_CALLBACK(TitleBarCallbacks::pointer_moved), this);
  gtk_widget_add_controller(GTK_WIDGET(window), motion);
}

TitleBar::~TitleBar() {
  if (slide_up_) g_source_remove(slide_up_);
  gtk_style_context_remove_provider_for_display(gtk_widget_get_display(GTK_WIDGET(window_)),
                                                GTK_STYLE_PROVIDER(look_style_.get()));
}

int TitleBar::height_above_content(int width) const {
  int natural = 0;
  gtk_widget_measure(bar_with_line_.get(), GTK_ORIENTATION_VERTICAL, width, nullptr, &natural,
                     nullptr, nullptr);
  return natural;
}

void TitleBar::open_main_menu() {
  // A bar hidden in full screen comes back while the menu is open: the menu
  // hangs from its button.
  menu_open_ = true;
  update_revealed();
  gtk_menu_button_popup(menu_button_);
}

void TitleBar::set_look(const std::optional<TitleBarLook>& look) {
  if (!follows_page_) return;
  if (!look) {
    gtk_widget_remove_css_class(GTK_WIDGET(bar_), TINTED);
    return;
  }
  load_style_sheet(look_style_.get(), look_css(*look).c_str());
  gtk_widget_add_css_class(GTK_WIDGET(bar_), TINTED);
}

void TitleBar::set_load_progress(std::optional<double> fraction) {
  gtk_widget_set_visible(GTK_WIDGET(load_line_), fraction.has_value());
  if (fraction) gtk_progress_bar_set_fraction(load_line_, std::clamp(*fraction, 0.0, 1.0));
}

void TitleBar::set_off_site(const std::optional<OffSiteBar>& bar) {
  gtk_widget_set_visible(off_site_, bar.has_value());
  if (!bar) return;
  gtk_label_set_text(host_, bar->host.c_str());
  gtk_button_set_label(home_, bar->home_label.c_str());
  gtk_button_set_label(browser_, bar->browser_label.c_str());
}

void TitleBar::place_bar() {
  GtkWidget* bar = bar_with_line_.get();
  if (full_screen_) {
    if (gtk_revealer_get_child(full_screen_slot_) == bar) return;
    gtk_box_remove(column_, bar);
    // Shown where it was, then slid up out of the way (update_revealed).
    gtk_revealer_set_reveal_child(full_screen_slot_, TRUE);
    gtk_revealer_set_child(full_screen_slot_, bar);
    gtk_widget_set_visible(GTK_WIDGET(full_screen_slot_), TRUE);
  } else {
    if (gtk_widget_get_parent(bar) == GTK_WIDGET(column_)) return;
    gtk_widget_set_visible(GTK_WIDGET(full_screen_slot_), FALSE);
    gtk_revealer_set_child(full_screen_slot_, nullptr);
    gtk_box_prepend(column_, bar);
  }
}

void TitleBar::pointer_moved(double y) {
  if (!full_screen_) return;
  if (y <= TOP_EDGE) {
    pointer_at_top_ = true;
  } else if (pointer_at_top_) {
    pointer_at_top_ = y <= gtk_widget_get_height(GTK_WIDGET(full_screen_slot_)) + BELOW_BAR;
  }
  update_revealed();
}

void TitleBar::update_revealed() {
  gtk_revealer_set_reveal_child(full_screen_slot_,
                                !full_screen_ || menu_open_ || pointer_at_top_ || slide_up_);
}

}  // namespace quillmere::platform::gtk
