// The GTK side of the native window, shared by the window and the menu's actions.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gtk/event_loop_impl.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/handed_back_presses.hpp"
#include "platform/gtk/signal_connection.hpp"
#include "platform/gtk/window_controls.hpp"
#include "platform/native_window.hpp"

namespace quillmere::platform {

struct WindowPress::Impl {
  gtk::GObjectPtr<GdkDevice> device;
  guint button = 0;
  // Surface coordinates.
  double x = 0;
  double y = 0;
  guint32 time = 0;
};

struct NativeWindow::Impl {
  Impl(EventLoop::Impl& loop, GtkWindow* window, GtkOverlay* overlay, shell::StyleMask style);
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl();

  // The Impl of a window made here, or null.
  static Impl* of(GtkWindow* window);

  void enter_full_screen();
  void leave_full_screen();
  void toggle_full_screen();
  // The window system has reported the full-screen state, or will never.
  void full_screen_answered();
  void await_full_screen_answer();
  // One of the menu's editing actions, Copy to Select All.
  void edit(shell::MenuAction action);

  // Borrowed: the loop lives until the process ends.
  EventLoop::Impl& loop;
  // Owned: destroyed with this.
  GtkWindow* window;
  // Borrowed from the window: holds the content under the window controls.
  GtkOverlay* overlay;
  // The menu button and the window controls, gone before the window.
  std::unique_ptr<gtk::WindowControls> controls;
  // Borrowed.
  WindowObserver* observer = nullptr;
  // Where the menu's Copy, Cut, Paste, Undo, Redo and Select All go.
  std::move_only_function<void(shell::MenuAction)> editing_target;
  shell::StyleMask style;
  // The newest press on the window while its button is down.
  std::shared_ptr<const WindowPress::Impl> held_press;
  // Key presses already counted as user activations.
  gtk::HandedBackPresses activating_keys;
  // Ends a full-screen request that gets no answer; 0 when none waits.
  guint unanswered_full_screen = 0;
  // The window's and its press controller's handlers, which get this.
  std::vector<gtk::SignalConnection> signals;
};

}  // namespace quillmere::platform
