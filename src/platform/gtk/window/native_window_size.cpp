/*
 * Reads, restores and limits the window's size in terms of its content, and reports changes to it.
 * GTK counts the title bar and frame in a window's default size, so each conversion subtracts or
 * adds the Impl's extra_width and extra_height, which are set when the window is created.
 */
#include <cmath>
#include <utility>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/window/native_window_impl.hpp"
#include "platform/window_size.hpp"

namespace quillmere::platform {
namespace {

void on_size_changed(GObject*, GParamSpec*, gpointer impl) noexcept {
  gtk::guard_c_callback("a change of the window's size", [&] {
    auto& window = *static_cast<NativeWindow::Impl*>(impl);
    if (window.size_changed) window.size_changed();
  });
}

GdkMonitor* monitor_of(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  // X11 knows where a realized window is; before Wayland maps it, no monitor
  // is its own, and the first is the likeliest.
  if (GdkMonitor* monitor =
          surface ? gdk_display_get_monitor_at_surface(display, surface) : nullptr) {
    return monitor;
  }
  // An empty list gives null, which largest_content_size() passes on as no answer.
  GListModel* monitors = gdk_display_get_monitors(display);
  // The list gives a reference of its own; the display keeps its monitors.
  const auto first = gtk::adopt(GDK_MONITOR(g_list_model_get_item(monitors, 0)));
  return first.get();
}

}  // namespace

WindowSizeState window_size_state(const NativeWindow& window) {
  const NativeWindow::Impl& impl = window.impl();
  int width = 0;
  int height = 0;
  // GTK keeps the size a maximised or full-screen window comes back to.
  gtk_window_get_default_size(impl.window, &width, &height);
  // With an extra_width of 40, a default width of 1000 is reported as 960, and
  // restore_window_size() turns 960 back into 1000.
  return WindowSizeState{
      .content_size = {static_cast<double>(width - impl.extra_width),
                       static_cast<double>(height - impl.extra_height)},
      .maximised = static_cast<bool>(gtk_window_is_maximized(impl.window)),
  };
}

void restore_window_size(NativeWindow& window, const WindowSizeState& state) {
  NativeWindow::Impl& impl = window.impl();
  gtk_window_set_default_size(
      impl.window, static_cast<int>(std::lround(state.content_size.width)) + impl.extra_width,
      static_cast<int>(std::lround(state.content_size.height)) + impl.extra_height);
  // The size is set first, so it is what the window returns to when it is no longer maximised.
  if (state.maximised) gtk_window_maximize(impl.window);
}

std::optional<shell::ContentSize> largest_content_size(const NativeWindow& window) {
  const NativeWindow::Impl& impl = window.impl();
  GdkMonitor* monitor = monitor_of(impl.window);
  if (!monitor) return std::nullopt;
  GdkRectangle area;
  // The geometry covers the whole monitor, including any space taken by desktop panels.
  gdk_monitor_get_geometry(monitor, &area);
  return shell::ContentSize{static_cast<double>(area.width - impl.extra_width),
                            static_cast<double>(area.height - impl.extra_height)};
}

void set_window_size_handler(NativeWindow& window, std::move_only_function<void()> changed) {
  NativeWindow::Impl& impl = window.impl();
  impl.size_changed = std::move(changed);
  // The signals are connected once, and a later call only swaps the handler. They carry the Impl's
  // address, which stays the same when the NativeWindow is moved, and ~Impl() disconnects them
  // before anything else.
  if (!impl.size_signals.empty()) return;
  for (const char* signal :
       {"notify::default-width", "notify::default-height", "notify::maximized"}) {
    impl.size_signals.emplace_back(impl.window, signal, G_CALLBACK(on_size_changed), &impl);
  }
}

}  // namespace quillmere::platform
