#include <gtk/gtk.h>

#include <cmath>
#include <memory>
#include <utility>

#include "platform/gtk/window/native_window_impl.hpp"
#include "platform/gtk/window/title_bar.hpp"
#include "platform/gtk/window/window_frame.hpp"
#include "platform/gtk/window/window_style.hpp"

namespace quillmere::platform {

std::expected<NativeWindow, NativeWindowError> create_native_window(
    EventLoop& loop, const shell::WindowAttributes& attributes) {
  EventLoop::Impl& loop_impl = loop.impl();
  GtkWidget* widget = gtk_window_new();
  if (!widget) return std::unexpected(NativeWindowError{"creating the native window failed"});
  GtkWindow* window = GTK_WINDOW(widget);
  gtk::install_window_style(gtk_widget_get_display(widget));
  GtkWidget* overlay = gtk_overlay_new();
  if (!overlay) {
    gtk_window_destroy(window);
    return std::unexpected(NativeWindowError{"creating the view failed"});
  }
  gtk_window_set_application(window, loop_impl.application.get());
  // The application's name as the title: never shown in the title bar, but
  // task lists and window switchers use it.
  gtk_window_set_title(window, g_get_application_name());
  // The title bar goes above the overlay in this column.
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_widget_set_vexpand(overlay, TRUE);
  gtk_box_append(GTK_BOX(column), overlay);
  gtk_window_set_child(window, column);
  // Until the web view fills it, an empty content area.
  gtk_overlay_set_child(GTK_OVERLAY(overlay), gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));

  GMenuModel* menu = loop_impl.menu ? loop_impl.menu->button_menu() : nullptr;
  // The see-through title bar is a header bar above the page in the page's
  // colour: controls over the page would cover the page's own.
  auto title_bar = std::make_unique<gtk::TitleBar>(window, GTK_BOX(column), GTK_OVERLAY(overlay),
                                                   menu, attributes.see_through_title_bar);
  const int width = static_cast<int>(std::lround(attributes.content_size.width));
  // The header bar sits above the content, so the window grows by its height.
  const int height = static_cast<int>(std::lround(attributes.content_size.height)) +
                     title_bar->height_above_content(width);
  const gtk::FrameSize frame = gtk::client_side_frame(window);
  gtk_window_set_default_size(window, width + frame.width, height + frame.height);

  const int extra_width = frame.width;
  const int extra_height = title_bar->height_above_content(width) + frame.height;
  NativeWindow native(std::make_unique<NativeWindow::Impl>(
      loop_impl, window, GTK_OVERLAY(overlay), std::move(title_bar), attributes.style_mask));
  native.impl().extra_width = extra_width;
  native.impl().extra_height = extra_height;
  native.set_style_mask(attributes.style_mask);
  return native;
}

}  // namespace quillmere::platform
