#include "platform/gtk/web_view/web_view_setup.hpp"

#include <cstdio>
#include <string>

#include "log/log.hpp"
#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

void apply_settings(WebKitSettings* engine, const WebViewSettings& settings,
                    const WebViewOptions& options) {
  const std::string user_agent(settings.user_agent);
  g_object_set(engine, "user-agent", user_agent.c_str(), "enable-developer-extras",
               settings.developer_extras, "enable-back-forward-navigation-gestures",
               settings.back_forward_gestures, "enable-tabs-to-links", settings.tabs_to_links,
               "enable-media-stream", settings.media_stream, "enable-mock-capture-devices",
               options.mock_capture_devices, nullptr);
}

void on_script_message(WebKitUserContentManager*, JSCValue* body, gpointer sink) noexcept {
  gtk::guard_c_callback("a page message", [&] {
    // Only text is a page message; other bodies have no meaning on this channel.
    if (!jsc_value_is_string(body)) return;
    // Measured in the engine's own string, before any copy: a message over the
    // limit costs nothing more.
    const double length =
        jsc_value_to_double(adopt(jsc_value_object_get_property(body, "length")).get());
    if (length > static_cast<double>(MAX_PAGE_MESSAGE_LENGTH)) {
      char line[128];
      std::snprintf(line, sizeof line,
                    "page message dropped: %.0f UTF-16 code units, over the limit of %zu", length,
                    MAX_PAGE_MESSAGE_LENGTH);
      log::note(line);
      return;
    }
    // The engine's UTF-8 conversion stops at an unpaired surrogate; each one
    // becomes U+FFFD first, as the URL Standard's scalar value strings do.
    auto text = adopt(jsc_value_object_invoke_method(body, "toWellFormed", G_TYPE_NONE));
    if (!jsc_value_is_string(text.get())) return;
    // As bytes with their length: a NUL inside the string must not cut it short.
    const GBytesPtr bytes(jsc_value_to_string_as_bytes(text.get()));
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    std::string message(data ? data : "", size);
    (*static_cast<MessageSink*>(sink))(std::move(message));
  });
}

void add_user_content(WebKitUserContentManager* manager, const WebViewSettings& settings) {
  for (std::string_view source : settings.user_scripts) {
    const std::string text(source);
    const WebKitUserScriptPtr script(
        webkit_user_script_new(text.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(manager, script.get());
  }
  const std::string channel(settings.message_channel);
  webkit_user_content_manager_register_script_message_handler(manager, channel.c_str(), nullptr);
}

}  // namespace

void configure_web_view(WebKitWebView* view, const WebViewSettings& settings,
                        const WebViewOptions& options) {
  apply_settings(webkit_web_view_get_settings(view), settings, options);
  add_user_content(webkit_web_view_get_user_content_manager(view), settings);
}

SignalConnection connect_message_sink(WebKitWebView* view, const WebViewSettings& settings,
                                      MessageSink& sink) {
  const std::string signal = "script-message-received::" + std::string(settings.message_channel);
  return SignalConnection(webkit_web_view_get_user_content_manager(view), signal.c_str(),
                          G_CALLBACK(on_script_message), &sink);
}

}  // namespace quillmere::platform::gtk
