// The GTK side of the event loop: a GtkApplication and the queue of events
// for the callback. Main thread only, like every GTK call: nothing here
// takes a lock.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/event_loop.hpp"
#include "platform/gtk/desktop_appearance.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/menu_keys.hpp"
#include "platform/gtk/signal_connection.hpp"
#include "platform/gtk/web_view_engine.hpp"

namespace quillmere::platform {

struct EventLoop::Impl {
  explicit Impl(gtk::GObjectPtr<GtkApplication> application);
  ~Impl();

  // Queues `event`; the callback gets it on a later pass of the main loop.
  void post(Event event);
  // Ends the run: LoopDestroyed, the callback released, the process ended
  // with `code` once the main loop has returned.
  void end(std::int32_t code);

  // SIGTERM, SIGINT and SIGHUP end the run with code 0, as Quit does.
  void quit_on_signals();
  void on_activate();
  void deliver(Event event);
  void drain();

  gtk::GObjectPtr<GtkApplication> application;
  // The application's "activate", which gets this.
  std::optional<gtk::SignalConnection> activation;
  // The application menu as the window's menu button shows it.
  gtk::GObjectPtr<GMenuModel> app_menu;
  // The menu's key equivalents, for the window's key handling.
  std::vector<gtk::MenuKey> menu_keys;
  // Follows the desktop's light or dark preference from start-up on.
  std::unique_ptr<gtk::DesktopAppearance> appearance;
  // The web view whose web process started with the loop, until the window
  // takes it (see start_web_view).
  gtk::StartedWebView started_web_view;
  EventHandler handler;
  std::deque<Event> queue;
  guint drain_source = 0;
  std::vector<guint> quit_signal_sources;
  bool launched = false;
  bool delivering = false;
  bool ending = false;
  std::int32_t exit_code = 0;
};

}  // namespace quillmere::platform
