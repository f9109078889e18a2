#include "platform/gtk/web_engine.hpp"

#include <filesystem>
#include <iterator>
#include <utility>

#include "platform/gtk/renderer_choice.hpp"
#include "platform/gtk/web_process_memory.hpp"
#include "platform/gtk/web_view_network.hpp"

namespace quillmere::platform::gtk {

namespace {

// The engine's defaults, except that it composites on the GPU only when the
// window does: the web process sets up its compositing as it starts.
WebKitSettings* initial_settings() {
  WebKitSettings* engine = webkit_settings_new();
  if (draws_in_software()) {
    webkit_settings_set_hardware_acceleration_policy(engine,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  return engine;
}

// Its web processes run under `memory_limit_mib`, or the machine's default.
WebEngine start_web_engine(const std::string& application_id,
                           std::optional<unsigned> memory_limit_mib) {
  WebEngine started;
  started.memory_limit = web_process_memory_limit(memory_limit_mib);
  auto context = adopt(memory_limited_web_context(started.memory_limit));
  auto session = adopt(network_session(application_id, started.website_data));
  std::optional<std::filesystem::path> permissions_file;
  if (!started.website_data.unusable) {
    permissions_file = started.website_data.data_folder / NOTIFICATION_PERMISSIONS_FILE;
  }
  started.notifications = std::make_unique<WebNotifications>(context.get(), permissions_file);
  auto view_settings = adopt(initial_settings());
  auto manager = adopt(webkit_user_content_manager_new());
  auto* view = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "network-session", session.get(),
      "settings", view_settings.get(), "user-content-manager", manager.get(), nullptr));
  let_children_use_egl();
  // Running a script is a request that needs the web process but, unlike a
  // load, leaves no entry in the view's history.
  webkit_web_view_evaluate_javascript(view, "", 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  started.view = retain(view);
  return started;
}

struct MainViewEngine {
  std::string application_id;
  // Until a view takes it.
  std::optional<WebEngine> waiting;
};

// Kept until the process ends, as the view that takes it is.
MainViewEngine& main_view_engine() {
  static auto* engine = new MainViewEngine;
  return *engine;
}

}  // namespace

void start_main_view_engine(const std::string& application_id) {
  MainViewEngine& engine = main_view_engine();
  engine.application_id = application_id;
  engine.waiting = start_web_engine(application_id, std::nullopt);
}

WebEngine take_web_engine(std::optional<unsigned> memory_limit_mib) {
  MainViewEngine& main = main_view_engine();
  std::optional<WebEngine> waiting = std::exchange(main.waiting, std::nullopt);
  if (waiting && !memory_limit_mib) return std::move(*waiting);
  WebEngine started = start_web_engine(main.application_id, memory_limit_mib);
  if (waiting) {
    auto& set_aside = waiting->website_data.damaged;
    started.website_data.damaged.insert(started.website_data.damaged.begin(),
                                        std::make_move_iterator(set_aside.begin()),
                                        std::make_move_iterator(set_aside.end()));
  }
  return started;
}

}  // namespace quillmere::platform::gtk
