/*
 * Puts a widget into the window as its content and watches it for the window's observer.
 */
#include "platform/gtk/window/native_window_content.hpp"

#include "platform/gtk/window/native_window_impl.hpp"

namespace quillmere::platform::gtk {

void set_content(NativeWindow& window, GtkWidget* content) {
  NativeWindow::Impl& impl = window.impl();
  gtk_widget_set_hexpand(content, TRUE);
  gtk_widget_set_vexpand(content, TRUE);
  // An earlier watch ends here, before the overlay lets go of the widget it watched.
  impl.activation_watch.emplace(content, impl.observer);
  gtk_overlay_set_child(impl.overlay, content);
}

}  // namespace quillmere::platform::gtk
