#include "platform/gtk/web_view/web_engine.hpp"

#include <utility>

#include "platform/gtk/app/renderer_choice.hpp"
#include "platform/gtk/web_view/web_process_memory.hpp"
#include "platform/gtk/web_view/web_view_network.hpp"
#include "platform/gtk/window/event_loop_impl.hpp"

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
ViewEngine start_view_engine(WebEngine::Impl& engine, std::optional<unsigned> memory_limit_mib) {
  ViewEngine started;
  started.memory_limit = web_process_memory_limit(memory_limit_mib);
  auto context = adopt(memory_limited_web_context(started.memory_limit));
  const WebsiteDataFolders folders = website_data_folders(engine.application_id);
  const bool keep_data = engine.parts.check_folders(folders);
  auto session = adopt(network_session(folders, keep_data));
  apply_network_settings(session.get(), engine.parts.network);
  started.notifications =
      std::make_unique<WebNotifications>(context.get(), engine.parts.notification_answers);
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

}  // namespace

ViewEngine take_view_engine(WebEngine::Impl& engine, std::optional<unsigned> memory_limit_mib) {
  std::optional<ViewEngine> waiting = std::exchange(engine.waiting, std::nullopt);
  if (waiting && !memory_limit_mib) return std::move(*waiting);
  return start_view_engine(engine, memory_limit_mib);
}

}  // namespace quillmere::platform::gtk

namespace quillmere::platform {

WebEngine::WebEngine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebEngine::WebEngine(WebEngine&&) noexcept = default;
WebEngine& WebEngine::operator=(WebEngine&&) noexcept = default;
WebEngine::~WebEngine() = default;

WebEngine start_web_engine(EventLoop& loop, EngineParts parts) {
  auto impl = std::make_unique<WebEngine::Impl>(WebEngine::Impl{
      .application_id =
          g_application_get_application_id(G_APPLICATION(loop.impl().application.get())),
      .parts = std::move(parts),
      .waiting = std::nullopt});
  impl->waiting = gtk::start_view_engine(*impl, std::nullopt);
  return WebEngine(std::move(impl));
}

}  // namespace quillmere::platform
