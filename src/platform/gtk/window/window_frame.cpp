#include "platform/gtk/window/window_frame.hpp"

#include <algorithm>

namespace quillmere::platform::gtk {

#if GTK_CHECK_VERSION(4, 10, 0)

namespace {

int minimum(GtkWidget* widget, GtkOrientation orientation) {
  int size = 0;
  gtk_widget_measure(widget, orientation, -1, &size, nullptr, nullptr, nullptr);
  return size;
}

}  // namespace

// GTK 4.10 deprecates reading a widget's style, so the frame is what the
// window measures beyond its children: the title bar above the child, as wide
// as the wider of the two.
FrameSize client_side_frame(GtkWindow* window) {
  // The theme picks the frame's style classes when the window is realized.
  gtk_widget_realize(GTK_WIDGET(window));
  GtkWidget* child = gtk_window_get_child(window);
  GtkWidget* title_bar = gtk_window_get_titlebar(window);
  if (title_bar && !gtk_widget_should_layout(title_bar)) title_bar = nullptr;
  const auto measured = [](GtkWidget* widget, GtkOrientation orientation) {
    return widget ? minimum(widget, orientation) : 0;
  };
  const int inner_width = std::max(measured(child, GTK_ORIENTATION_HORIZONTAL),
                                   measured(title_bar, GTK_ORIENTATION_HORIZONTAL));
  const int inner_height =
      measured(child, GTK_ORIENTATION_VERTICAL) + measured(title_bar, GTK_ORIENTATION_VERTICAL);
  return FrameSize{
      .width = minimum(GTK_WIDGET(window), GTK_ORIENTATION_HORIZONTAL) - inner_width,
      .height = minimum(GTK_WIDGET(window), GTK_ORIENTATION_VERTICAL) - inner_height,
  };
}

#else

FrameSize client_side_frame(GtkWindow* window) {
  gtk_widget_realize(GTK_WIDGET(window));
  GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
  GtkBorder padding{};
  GtkBorder border{};
  gtk_style_context_get_padding(style, &padding);
  gtk_style_context_get_border(style, &border);
  return FrameSize{
      .width = padding.left + padding.right + border.left + border.right,
      .height = padding.top + padding.bottom + border.top + border.bottom,
  };
}

#endif

}  // namespace quillmere::platform::gtk
