// The engine a web view runs on: a web context whose web processes run under
// a memory limit and learn the answers to notification permission requests,
// a network session over the website-data folders (or in memory, when their
// check says so) with the engine's network settings, and a view whose web
// process has started; started by start_web_engine, kept in the
// platform::WebEngine start-up owns until a view takes it.
#pragma once

#include <webkit/webkit.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gtk/glib/gobject_ptr.hpp"
#include "platform/gtk/web_view/web_notifications.hpp"
#include "platform/web_engine.hpp"

namespace quillmere::platform::gtk {

// A new, floating WebKitWebView with the context and session it holds. It
// has the engine's default settings and no user content until
// configure_web_view.
struct ViewEngine {
  GObjectPtr<WebKitWebView> view;
  // The memory limit of its web processes in bytes (web_process_memory.hpp).
  std::uint64_t memory_limit = 0;
  // Asks its notification permission requests and hands the engine's
  // answers to its web processes as they start.
  std::unique_ptr<WebNotifications> notifications;
};

// The engine for a new view: the one start_web_engine started, the first
// time. A later view, or one whose web processes run under
// `memory_limit_mib`, gets one started now, its folders checked again.
ViewEngine take_view_engine(WebEngine::Impl& engine, std::optional<unsigned> memory_limit_mib);

}  // namespace quillmere::platform::gtk

namespace quillmere::platform {

struct WebEngine::Impl {
  std::string application_id;
  EngineParts parts;
  // Until a view takes it.
  std::optional<gtk::ViewEngine> waiting;
};

}  // namespace quillmere::platform
