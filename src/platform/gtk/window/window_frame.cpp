#include "platform/gtk/window/window_frame.hpp"

namespace quillmere::platform::gtk {

GtkBorder client_side_frame(GtkWindow* window) {
  // The theme picks the frame's style classes when the window is realized.
  gtk_widget_realize(GTK_WIDGET(window));
  GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
  GtkBorder padding{};
  GtkBorder border{};
  gtk_style_context_get_padding(style, &padding);
  gtk_style_context_get_border(style, &border);
  return GtkBorder{
      .left = static_cast<gint16>(padding.left + border.left),
      .right = static_cast<gint16>(padding.right + border.right),
      .top = static_cast<gint16>(padding.top + border.top),
      .bottom = static_cast<gint16>(padding.bottom + border.bottom),
  };
}

}  // namespace quillmere::platform::gtk
