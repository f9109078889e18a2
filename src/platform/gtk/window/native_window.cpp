#include <gtk/gtk.h>

#include <utility>

#include "platform/gtk/keys/menu_keys.hpp"
#include "platform/gtk/window/native_window_impl.hpp"
#include "platform/main_queue.hpp"

namespace quillmere::platform {
namespace {

using shell::StyleMaskBit;

constexpr const char* IMPL_KEY = "quillmere-native-window";

}  // namespace

NativeWindow::Impl::Impl(EventLoop::Impl& loop_impl, GtkWindow* gtk_window, GtkOverlay* content,
                         std::unique_ptr<gtk::TitleBar> bar, shell::StyleMask style_mask)
    : loop(loop_impl),
      window(gtk_window),
      overlay(content),
      style(style_mask),
      title_bar(std::move(bar)) {
  g_object_set_data(G_OBJECT(window), IMPL_KEY, this);
  events.emplace(window, loop, observer);
  full_screen.emplace(window, observer);
  drag.emplace(window, observer);
  // After the window's Escape: the menu's keys come last.
  if (loop.menu) {
    menu_keys.emplace(window, gtk::as_window_keys(loop.application.get(), loop.menu->keys()));
  }
}

NativeWindow::Impl::~Impl() {
  size_signals.clear();
  activation_watch.reset();
  menu_keys.reset();
  drag.reset();
  full_screen.reset();
  events.reset();
  title_bar.reset();
  g_object_set_data(G_OBJECT(window), IMPL_KEY, nullptr);
  gtk_window_destroy(window);
}

NativeWindow::Impl* NativeWindow::Impl::of(GtkWindow* window) {
  return window ? static_cast<Impl*>(g_object_get_data(G_OBJECT(window), IMPL_KEY)) : nullptr;
}

void NativeWindow::Impl::edit(shell::MenuAction action) {
  if (editing_target) editing_target(action);
}

NativeWindow::NativeWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NativeWindow::NativeWindow(NativeWindow&&) noexcept = default;
NativeWindow& NativeWindow::operator=(NativeWindow&&) noexcept = default;
NativeWindow::~NativeWindow() = default;

void NativeWindow::set_observer(WindowObserver* observer) { impl_->observer = observer; }

void NativeWindow::show() {
  // After the work queued before it, such as entering full screen at start:
  // a state asked for before the window is first shown is part of its first
  // configuration (Wayland's initial state), not a change the compositor may
  // apply to the window while it maps it at its old size.
  queue_on_main_loop([window = gtk::retain(impl_->window)] { gtk_window_present(window.get()); });
}

void NativeWindow::request_redraw() {
  gtk_widget_queue_draw(GTK_WIDGET(impl_->window));
  impl_->loop.post(RedrawRequested{});
}

bool NativeWindow::is_minimised() const {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(impl_->window));
  return surface && GDK_IS_TOPLEVEL(surface) &&
         (gdk_toplevel_get_state(GDK_TOPLEVEL(surface)) & GDK_TOPLEVEL_STATE_MINIMIZED) != 0;
}

void NativeWindow::minimise() { gtk_window_minimize(impl_->window); }

bool NativeWindow::is_shown() const { return gtk_widget_get_mapped(GTK_WIDGET(impl_->window)); }

bool NativeWindow::is_full_screen() const { return gtk_window_is_fullscreen(impl_->window); }

void NativeWindow::enter_full_screen() { impl_->full_screen->enter(); }

void NativeWindow::leave_full_screen() { impl_->full_screen->leave(); }

std::optional<shell::MonitorId> NativeWindow::monitor_id() const {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(impl_->window));
  if (!surface) return std::nullopt;
  GdkMonitor* monitor =
      gdk_display_get_monitor_at_surface(gdk_surface_get_display(surface), surface);
  const char* connector = monitor ? gdk_monitor_get_connector(monitor) : nullptr;
  // The connector names the monitor for as long as it stays plugged in.
  if (!connector) return std::nullopt;
  return connector;
}

shell::StyleMask NativeWindow::style_mask() const { return impl_->style; }

void NativeWindow::set_style_mask(shell::StyleMask mask) {
  impl_->style = mask;
  gtk_window_set_resizable(impl_->window, mask.has(StyleMaskBit::Resizable));
  gtk_window_set_deletable(impl_->window, mask.has(StyleMaskBit::Closable));
}

void NativeWindow::begin_drag(const WindowPress& press) { impl_->drag->begin(press); }

}  // namespace quillmere::platform
