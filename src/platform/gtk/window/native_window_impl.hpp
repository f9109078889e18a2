// The GTK side of the native window, shared by the window and the menu's actions.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gtk/keys/user_activation_watch.hpp"
#include "platform/gtk/keys/window_keys.hpp"
#include "platform/gtk/window/event_loop_impl.hpp"
#include "platform/gtk/window/full_screen_requests.hpp"
#include "platform/gtk/window/title_bar.hpp"
#include "platform/gtk/window/window_drag.hpp"
#include "platform/gtk/window/window_events.hpp"
#include "platform/native_window.hpp"

namespace quillmere::platform {

struct NativeWindow::Impl {
  Impl(EventLoop::Impl& loop, GtkWindow* window, GtkOverlay* overlay,
       std::unique_ptr<gtk::TitleBar> title_bar, shell::StyleMask style);
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl();

  // The Impl of a window made here, or null.
  static Impl* of(GtkWindow* window);

  // One of the menu's editing actions, Copy to Select All.
  void edit(shell::MenuAction action);

  // Borrowed: the loop lives until the process ends.
  EventLoop::Impl& loop;
  // Owned: destroyed with this, after the pieces below.
  GtkWindow* window;
  // Borrowed from the window: holds the content under the title bar.
  GtkOverlay* overlay;
  // Borrowed.
  WindowObserver* observer = nullptr;
  // Where the menu's Copy, Cut, Paste, Undo, Redo and Select All go.
  std::move_only_function<void(shell::MenuAction)> editing_target;
  shell::StyleMask style;
  // What the title bar and the frame add to the content's size.
  int extra_width = 0;
  int extra_height = 0;
  std::move_only_function<void()> size_changed;

  // The pieces, each with the handlers it connected to the window; gone
  // before the window, whose destruction emits signals of its own.
  std::unique_ptr<gtk::TitleBar> title_bar;
  std::optional<gtk::WindowEvents> events;
  std::optional<gtk::FullScreenRequests> full_screen;
  std::optional<gtk::WindowDrag> drag;
  // The application menu's keys, when there is a menu.
  std::optional<gtk::WindowKeys> menu_keys;
  // Watches the content once there is one (set_content).
  std::optional<gtk::UserActivationWatch> activation_watch;
  // The window's size and maximised state, for size_changed.
  std::vector<gtk::SignalConnection> size_signals;
};

}  // namespace quillmere::platform
