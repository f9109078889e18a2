// The GTK side of the event loop: a GtkApplication, and the queue that
// takes its events to the callback. Main thread only, like every GTK call:
// nothing here takes a lock.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/event_loop.hpp"
#include "platform/gtk/app/desktop_appearance.hpp"
#include "platform/gtk/glib/event_queue.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/glib/signal_connection.hpp"
#include "platform/gtk/window/app_menu.hpp"

namespace quillmere::platform {

struct EventLoop::Impl {
  explicit Impl(gtk::GObjectPtr<GtkApplication> application);
  ~Impl();

  // What the windows and the menu raise, for the callback (gtk::EventQueue).
  void post(Event event) { events.post(std::move(event)); }
  // Ends the run; the process ends with `code` once the main loop has
  // returned.
  void end(std::int32_t code) { events.end(code); }

  // SIGTERM, SIGINT and SIGHUP end the run with code 0, as Quit does.
  void quit_on_signals();
  void on_activate();

  gtk::GObjectPtr<GtkApplication> application;
  gtk::EventQueue events;
  // The application's "activate", which gets this.
  std::optional<gtk::SignalConnection> activation;
  // The application menu, once installed.
  std::optional<gtk::AppMenu> menu;
  // Follows the desktop's light or dark preference from start-up on.
  std::unique_ptr<gtk::DesktopAppearance> appearance;
  std::vector<guint> quit_signal_sources;
  bool launched = false;
};

}  // namespace quillmere::platform
