/*
 * Learns which frame a page's dialog, message or input comes from, and hands that on as a chain of
 * origins. One script wraps functions in the page's world to fire an event; a second, in a
 * separate world, hears it and posts the chain. on_report sorts these posts by kind: it stores a
 * dialog's or a message's chain and passes an activation to the observer at once. on_message later
 * pairs the stored chain with the page's own message, so the report has to arrive first.
 */
#include "platform/gtk/web_view/frame_reports.hpp"

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"

namespace quillmere::platform::gtk {

namespace {

// The handler's registration and REPORTER have to share this world, or the script would find no
// `frameReport` handler to post on.
constexpr const char* WORLD = "quillmere-frame-reports";
// Spelled out again in REPORTER and in the constructor's signal name: change all three together.
constexpr const char* CHANNEL = "frameReport";

// In the page's world: the three dialogs and the channel's postMessage first
// fire an event at the document, with functions taken before any script of
// the page ran. `%CHANNEL%` is the message channel's name.
constexpr std::string_view WRAPPERS = R"js((() => {
  const dispatch = EventTarget.prototype.dispatchEvent;
  const Report = Event;
  const doc = document;
  const wrap = (holder, name, event) => {
    const original = holder[name];
    if (typeof original !== "function") return;
    const wrapped = {[name](...args) {
      dispatch.call(doc, new Report(event));
      return original.apply(this, args);
    }}[name];
    Object.defineProperty(holder, name, {value: wrapped, writable: true, configurable: true});
  };
  for (const name of ["alert", "confirm", "prompt"]) wrap(window, name, "quillmere-dialog");
  const handler = window.webkit && window.webkit.messageHandlers["%CHANNEL%"];
  if (handler) wrap(Object.getPrototypeOf(handler), "postMessage", "quillmere-message");
})();)js";

// In our world, first to hear them: the frame's origins, its own first.
constexpr const char* REPORTER = R"js((() => {
  const channel = window.webkit.messageHandlers.frameReport;
  const chain = () => [location.origin, ...Array.from(location.ancestorOrigins || [])];
  const post = (kind) => channel.postMessage({kind, chain: chain()});
  window.addEventListener("quillmere-dialog", () => post("dialog"), true);
  window.addEventListener("quillmere-message", () => post("message"), true);
  // HTML's activation-triggering input events, as the window counts them.
  const modifiers = ["Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock", "Escape"];
  const activated = (event) => { if (event.isTrusted) post("activation"); };
  window.addEventListener("pointerdown", activated, true);
  window.addEventListener("touchend", activated, true);
  window.addEventListener("keydown", (event) => {
    if (!modifiers.includes(event.key)) activated(event);
  }, true);
})();)js";

// In `world`, or in the page's with none.
void add_script(WebKitUserContentManager* manager, const char* source, const char* world) {
  constexpr auto frames = WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
  // Any later and a page script could run first, and the wrappers would then pick up functions it
  // had already replaced.
  constexpr auto start = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
  const WebKitUserScriptPtr script(
      world ? webkit_user_script_new_for_world(source, frames, start, world, nullptr, nullptr)
            : webkit_user_script_new(source, frames, start, nullptr, nullptr));
  webkit_user_content_manager_add_script(manager, script.get());
}

// The mark stands once in WRAPPERS, so one replacement is enough. The name lands unescaped between
// double quotes in the script, so it must hold no quote or backslash.
std::string wrappers_for(std::string_view channel) {
  std::string source(WRAPPERS);
  constexpr std::string_view MARK = "%CHANNEL%";
  source.replace(source.find(MARK), MARK.size(), channel);
  return source;
}

// A missing or non-string property gives an empty string, which matches none of the kinds
// on_report knows.
std::string string_property(JSCValue* object, const char* name) {
  auto value = adopt(jsc_value_object_get_property(object, name));
  if (!jsc_value_is_string(value.get())) return "";
  const GCharPtr text(jsc_value_to_string(value.get()));
  return text.get();
}

// The report's chain; none for one that is not a list of strings.
std::optional<FrameChain> chain_of(JSCValue* report) {
  auto chain = adopt(jsc_value_object_get_property(report, "chain"));
  if (!jsc_value_is_array(chain.get())) return std::nullopt;
  const auto length = static_cast<guint>(
      jsc_value_to_int32(adopt(jsc_value_object_get_property(chain.get(), "length")).get()));
  FrameChain frames;
  for (guint i = 0; i < length; ++i) {
    auto origin = adopt(jsc_value_object_get_property_at_index(chain.get(), i));
    // One bad entry rejects the whole chain instead of being skipped, because position carries
    // meaning: the first origin is the frame's own, the last the outermost page's.
    if (!jsc_value_is_string(origin.get())) return std::nullopt;
    const GCharPtr text(jsc_value_to_string(origin.get()));
    frames.origins.emplace_back(text.get());
  }
  // A chain that is returned has at least one origin, so asker_of may call front() and back() on
  // it unchecked.
  if (frames.origins.empty()) return std::nullopt;
  return frames;
}

WebKitUserContentManager* prepared(WebKitWebView* view, std::string_view channel) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler(manager, CHANNEL, WORLD);
  add_script(manager, REPORTER, WORLD);
  // No world here: the wrappers have to replace the very functions that the page's scripts call.
  add_script(manager, wrappers_for(channel).c_str(), nullptr);
  return manager;
}

}  // namespace

FrameReports::FrameReports(WebKitWebView* view, std::string_view channel) {
  WebKitUserContentManager* manager = prepared(view, channel);
  // Both handlers are given `this`, so the object has to stay at its address; the deleted copy
  // operations also rule out moves.
  signals_.emplace_back(manager, "script-message-received::frameReport", G_CALLBACK(on_report),
                        this);
  const std::string messages = "script-message-received::" + std::string(channel);
  signals_.emplace_back(manager, messages.c_str(), G_CALLBACK(on_message), this);
}

// A frame of origin A inside a page of origin B posts the chain {A, B}. A malformed report returns
// early and leaves the stored frames as they were.
void FrameReports::on_report(WebKitUserContentManager*, JSCValue* report, gpointer data) noexcept {
  guard_c_callback("a frame's report", [&] {
    auto& self = *static_cast<FrameReports*>(data);
    if (!jsc_value_is_object(report)) return;
    auto chain = chain_of(report);
    if (!chain) return;
    const std::string kind = string_property(report, "kind");
    if (kind == "dialog") {
      // A newer report overwrites one not yet taken, so only the latest dialog's frame is kept.
      self.dialog_ = std::move(chain);
    } else if (kind == "message") {
      self.message_ = std::move(chain);
    } else if (kind == "activation" && self.observer_) {
      self.observer_->activated_in(std::move(*chain));
    }
  });
}

// Before the sink's own handler, connected later: the message's frame, once.
void FrameReports::on_message(WebKitUserContentManager*, JSCValue*, gpointer data) noexcept {
  guard_c_callback("a page message's frame", [&] {
    auto& self = *static_cast<FrameReports*>(data);
    // Emptied even with no observer, so that an old frame is not credited to a later message. A
    // plain move would leave the optional engaged, holding a moved-from chain.
    auto chain = std::exchange(self.message_, std::nullopt);
    if (self.observer_) self.observer_->message_from(std::move(chain));
  });
}

}  // namespace quillmere::platform::gtk
