#include "platform/gtk/window/window_style.hpp"

#include "platform/gtk/glib/gtk_compat.hpp"

namespace quillmere::platform::gtk {
namespace {

// Without a compositor GTK frames a client-side decorated window with a solid
// border that doubles as its resize handle; in full screen there is nothing to
// resize, and the frame would keep the content from the screen's edges.
//
// The theme paints the frame's inner bands as inset shadows the size of the
// window, which the GL renderer shades across the whole window at every frame:
// on Mesa's software rasteriser that made each key typed cost 2.7 times the
// window's CPU. Without them the frame keeps its border and its width, in the
// window's background colour.
constexpr const char* WINDOW_STYLE =
    "window.solid-csd { box-shadow: none; }"
    "window.solid-csd.fullscreen { padding: 0; border: none; }";

}  // namespace

void install_window_style(GdkDisplay* display) {
  static constexpr const char* INSTALLED_KEY = "quillmere-window-style";
  if (g_object_get_data(G_OBJECT(display), INSTALLED_KEY)) return;
  GtkCssProvider* provider = gtk_css_provider_new();
  load_style_sheet(provider, WINDOW_STYLE);
  gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(provider),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The display keeps the provider alive from here on.
  g_object_set_data_full(G_OBJECT(display), INSTALLED_KEY, provider, g_object_unref);
}

}  // namespace quillmere::platform::gtk
