#include "platform/gtk/web_process_memory.hpp"

namespace quillmere::platform::gtk {

namespace {

// The engine never ends a web process by default (a kill threshold of 0): it
// only releases caches at a third and a half of the limit. At the limit
// itself the process goes.
constexpr double KILL_AT_FRACTION_OF_LIMIT = 1.0;

}  // namespace

WebKitWebContext* memory_limited_web_context(std::optional<unsigned> limit_mib) {
  WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
  if (limit_mib) webkit_memory_pressure_settings_set_memory_limit(memory, *limit_mib);
  webkit_memory_pressure_settings_set_kill_threshold(memory, KILL_AT_FRACTION_OF_LIMIT);
  auto* context = WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", memory, nullptr));
  webkit_memory_pressure_settings_free(memory);
  return context;
}

}  // namespace quillmere::platform::gtk
