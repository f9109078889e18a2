#include "platform/event_loop.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/gtk/app/activation_token.hpp"
#include "platform/gtk/app/first_instance.hpp"
#include "platform/gtk/app/renderer_choice.hpp"
#include "platform/gtk/app/window_class.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/window/dialog_window.hpp"
#include "platform/gtk/window/event_loop_impl.hpp"

namespace quillmere::platform {
namespace {

void on_activate(GApplication*, gpointer impl) noexcept {
  gtk::guard_c_callback("the application's activation",
                        [&] { static_cast<EventLoop::Impl*>(impl)->on_activate(); });
}

// A logout, a service manager's stop or Ctrl+C in a terminal: the program
// ends as Quit ends it, with status 0 and the engine's processes with it.
gboolean on_quit_signal(gpointer impl) noexcept {
  gtk::guard_c_callback("a quit signal", [&] { static_cast<EventLoop::Impl*>(impl)->end(0); });
  return G_SOURCE_CONTINUE;
}

}  // namespace

EventLoop::Impl::Impl(gtk::GObjectPtr<GtkApplication> app)
    : application(std::move(app)),
      // The dialogs go first, answered while what they answer still lives.
      events(gtk::close_open_dialogs,
             [this] { g_application_quit(G_APPLICATION(application.get())); }) {}

EventLoop::Impl::~Impl() {
  for (guint source : quit_signal_sources) g_source_remove(source);
}

void EventLoop::Impl::quit_on_signals() {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    quit_signal_sources.push_back(g_unix_signal_add(signal, on_quit_signal, this));
  }
}

void EventLoop::Impl::on_activate() {
  // Every window already shown comes to the front; a window still waiting
  // for its queued first showing gets its initial state first.
  for (GList* item = gtk_application_get_windows(application.get()); item; item = item->next) {
    if (gtk_widget_get_visible(GTK_WIDGET(item->data))) gtk_window_present(GTK_WINDOW(item->data));
  }
  const StartCause cause = launched ? StartCause::Reactivated : StartCause::InitialLaunch;
  launched = true;
  events.deliver(LoopStarted{cause});
}

EventLoop::EventLoop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
EventLoop::EventLoop(EventLoop&&) noexcept = default;
EventLoop& EventLoop::operator=(EventLoop&&) noexcept = default;
EventLoop::~EventLoop() = default;

void EventLoop::run(EventHandler handler) {
  impl_->events.start(std::move(handler));
  g_application_run(G_APPLICATION(impl_->application.get()), 0, nullptr);
  // The main loop also returns when the window system takes the window away.
  impl_->end(impl_->events.exit_code());
  std::exit(impl_->events.exit_code());
}

std::expected<LoopStart, LoopError> create_event_loop(const LoopOptions& options) {
  if (gettid() != getpid()) {
    return std::unexpected(LoopError{"the event loop can only be created on the main thread"});
  }
  gtk::prefer_cairo_without_gpu();
  if (!g_application_id_is_valid(options.application_id.c_str())) {
    return std::unexpected(LoopError{"invalid application id \"" + options.application_id + "\""});
  }
  gtk::name_program(options.application_id);
  if (!gtk_init_check()) return std::unexpected(LoopError{"cannot open the display"});
  gtk::adopt_activation_token(gdk_display_get_default());
  gtk::name_window_class(options.application_id);
  auto impl = std::make_unique<EventLoop::Impl>(
      gtk::adopt(gtk_application_new(options.application_id.c_str(), G_APPLICATION_DEFAULT_FLAGS)));
  GApplication* application = G_APPLICATION(impl->application.get());
  impl->activation.emplace(application, "activate", G_CALLBACK(on_activate), impl.get());

  if (gtk::first_instance_not_responding(options.application_id)) {
    return OtherInstanceHung{};
  }
  gtk::GErrorOut error;
  if (!g_application_register(application, nullptr, error.out())) {
    return std::unexpected(
        LoopError{std::string("registering the application failed: ") + error.get()->message});
  }
  if (g_application_get_is_remote(application)) {
    // Running the remote application only activates the primary instance.
    return OtherInstanceShown{g_application_run(application, 0, nullptr)};
  }
  impl->quit_on_signals();
  impl->appearance = std::make_unique<gtk::DesktopAppearance>();
  return EventLoop(std::move(impl));
}

}  // namespace quillmere::platform
