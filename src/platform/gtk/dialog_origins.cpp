#include "platform/gtk/dialog_origins.hpp"

#include "platform/gtk/c_callback.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

constexpr const char* WORLD = "quillmere-dialog-origins";
constexpr const char* CHANNEL = "dialogOrigin";

// In the page's world: alert, confirm and prompt first fire an event at the
// document, with the functions taken before any script of the page ran.
constexpr const char* WRAPPER = R"js((() => {
  const dispatch = EventTarget.prototype.dispatchEvent;
  const ask = Event;
  const doc = document;
  for (const name of ["alert", "confirm", "prompt"]) {
    const original = window[name];
    const wrapped = {[name](...args) {
      dispatch.call(doc, new ask("quillmere-dialog-origin"));
      return original.apply(this, args);
    }}[name];
    Object.defineProperty(window, name, {value: wrapped, writable: true, configurable: true});
  }
})();)js";

// In our world, first to hear the event: the frame's own origin.
constexpr const char* ANNOUNCER = R"js((() => {
  const post = window.webkit.messageHandlers.dialogOrigin;
  window.addEventListener("quillmere-dialog-origin", () => post.postMessage(location.origin), true);
})();)js";

// In `world`, or in the page's with none.
void add_script(WebKitUserContentManager* manager, const char* source, const char* world) {
  constexpr auto frames = WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
  constexpr auto start = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
  WebKitUserScript* script =
      world ? webkit_user_script_new_for_world(source, frames, start, world, nullptr, nullptr)
            : webkit_user_script_new(source, frames, start, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

WebKitUserContentManager* manager_of(WebKitWebView* view) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler(manager, CHANNEL, WORLD);
  add_script(manager, ANNOUNCER, WORLD);
  add_script(manager, WRAPPER, nullptr);
  return manager;
}

}  // namespace

DialogOrigins::DialogOrigins(WebKitWebView* view)
    : announcements_(manager_of(view), "script-message-received::dialogOrigin",
                     G_CALLBACK(on_announced), this) {}

void DialogOrigins::on_announced(WebKitUserContentManager*, JSCValue* origin,
                                 gpointer self) noexcept {
  guard_c_callback("a dialog's origin", [&] {
    if (!jsc_value_is_string(origin)) return;
    const GCharPtr text(jsc_value_to_string(origin));
    static_cast<DialogOrigins*>(self)->announced_ = text.get();
  });
}

}  // namespace quillmere::platform::gtk
