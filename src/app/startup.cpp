#include "app/startup.hpp"

#include <cstdlib>
#include <expected>
#include <iostream>
#include <string>
#include <utility>
#include <variant>

#include "app/fatal_stop.hpp"
#include "app/handle_event.hpp"
#include "config/window_settings.hpp"
#include "log/log.hpp"
#include "permissions/notification_answers.hpp"
#include "platform/application_name.hpp"
#include "platform/web_engine.hpp"
#include "quillmere/assets.hpp"
#include "shell/browsing_menu.hpp"
#include "shell/menu.hpp"
#include "web/checked_settings.hpp"
#include "web/website_data_checks.hpp"
#include "window/main_window.hpp"

namespace quillmere::app {
namespace {

// The build read the version, from the file the document names if it names
// one, and checked it. The running program reads no file for it: the folder
// it is started in may hold anything.
std::expected<std::string, std::string> compiled_in_version(std::string_view) {
  return std::string(assets::VERSION);
}

}  // namespace

StartupStop start_up(std::string_view document, const StartupOptions& options,
                     const MainViewStartup& main_view_startup) {
  shell::AppMenu menu = shell::build_app_menu(platform::application_name());

  const auto loaded = config::load_window_settings(document, compiled_in_version);
  if (!loaded) stop_fatally(config::parse_failure_report(loaded.error()));
  const config::WindowSettings& settings = *loaded;
  const std::string_view page_scripts[] = {assets::PAGE_SCRIPT};
  // An address the view cannot take ends the run before a window or the
  // engine's processes exist: a sandbox still starting when the program ends
  // writes its own complaint after ours.
  if (auto checked = web::checked_settings(settings.start_address, page_scripts); !checked) {
    return checked.error();
  }

  auto started = platform::create_event_loop(options.loop);
  if (!started) stop_fatally("creating the event loop failed: " + started.error().message);
  if (const auto* shown = std::get_if<platform::OtherInstanceShown>(&*started)) return *shown;
  if (std::holds_alternative<platform::OtherInstanceHung>(*started)) {
    return platform::OtherInstanceHung{};
  }
  auto& loop = std::get<platform::EventLoop>(*started);
  // Its web process starts while the window is built. It and its parts live
  // as long as this frame, which the loop's run never leaves: past the
  // view. Its folders are checked before it has them, and again for a view
  // that needs an engine of its own; the notification answers are kept
  // where its website data is.
  web::WebsiteDataChecks website_data;
  permissions::NotificationAnswers notification_answers;
  platform::WebEngine engine = platform::start_web_engine(
      loop, {.check_folders = website_data.folder_check(notification_answers),
             .notification_answers = notification_answers,
             .network = main_view_startup.network});

  auto window = window::create_main_window(
      loop, settings, menu.menu_bar,
      window::window_state_file(options.loop.application_id, std::getenv("XDG_STATE_HOME"),
                                std::getenv("HOME")));
  if (!window) stop_fatally(window.error().message);

  auto main_view = web::create_main_view(
      engine, website_data, std::move(*window), settings.start_address, page_scripts,
      main_view_startup.page_message_handler, main_view_startup.options);
  if (!main_view) return main_view.error();
  if constexpr (shell::HAS_BROWSING_MENU) {
    main_view->add_browsing_commands(shell::AboutFacts{
        .product_name = platform::application_name(),
        .version = std::string(assets::VERSION),
        .licence_text = std::string(assets::LICENSE_TEXT),
        .address = settings.start_address.display_text(),
    });
  }

  loop.run([state = CallbackState{menu.close_item, std::move(*main_view)}](
               platform::Event event, platform::LoopControl& control) mutable {
    handle_event(state, std::move(event), control, std::cout);
  });
}

int report_startup_stop(const StartupStop& stop) {
  if (const auto* shown = std::get_if<platform::OtherInstanceShown>(&stop)) {
    return shown->exit_status;
  }
  if (std::holds_alternative<platform::OtherInstanceHung>(stop)) {
    const std::string product = platform::application_name();
    log::note("Another " + product + " is running and not responding; end it, then start " +
              product + " again.");
    return FATAL_EXIT_STATUS;
  }
  log::error(std::get<web::WebViewError>(stop).debug_text());
  return 1;
}

}  // namespace quillmere::app
