#include "platform/gtk/web_view/page_colour.hpp"

#include <string>

#include "platform/gtk/glib/c_callback.hpp"
#include "quillmere/assets.hpp"

namespace quillmere::platform::gtk {
namespace {

// Out of the page's reach: nothing the page defines changes what the script sees.
constexpr const char* SCRIPT_WORLD = "quillmere-page-colour";
// Pages that draw themselves from script often paint their top after the
// load has finished: read once more a moment later.
constexpr guint READ_AGAIN_MS = 1000;

std::optional<shell::Colour> parsed(const char* css) {
  GdkRGBA rgba;
  if (!css || !*css || !gdk_rgba_parse(&rgba, css)) return std::nullopt;
  return shell::Colour{rgba.red, rgba.green, rgba.blue, rgba.alpha};
}

PageColour& self_of(gpointer self) { return *static_cast<PageColour*>(self); }

}  // namespace

PageColour::PageColour(WebKitWebView* view, Changed changed)
    : view_(view), changed_(std::move(changed)), cancellable_(adopt(g_cancellable_new())) {
  signals_.emplace_back(view, "notify::theme-color", G_CALLBACK(on_theme_colour), this);
  signals_.emplace_back(view, "load-changed", G_CALLBACK(on_load_changed), this);
}

PageColour::~PageColour() {
  g_cancellable_cancel(cancellable_.get());
  if (read_again_) g_source_remove(read_again_);
}

void PageColour::on_theme_colour(GObject*, GParamSpec*, gpointer self) noexcept {
  guard_c_callback("the page's theme colour", [&] { self_of(self).read(); });
}

void PageColour::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) noexcept {
  guard_c_callback("the page colour's load", [&] {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto& colour = self_of(self);
    colour.read();
    if (colour.read_again_) g_source_remove(colour.read_again_);
    colour.read_again_ = g_timeout_add(READ_AGAIN_MS, read_again, self);
  });
}

gboolean PageColour::read_again(gpointer self) noexcept {
  guard_c_callback("the page colour, read again", [&] {
    self_of(self).read_again_ = 0;
    self_of(self).read();
  });
  return G_SOURCE_REMOVE;
}

void PageColour::read() {
  GdkRGBA theme;
  if (webkit_web_view_get_theme_color(view_, &theme) && theme.alpha > 0) {
    changed_(shell::Colour{theme.red, theme.green, theme.blue, theme.alpha});
    return;
  }
  webkit_web_view_evaluate_javascript(view_, assets::PAGE_COLOUR_SCRIPT.data(),
                                      static_cast<gssize>(assets::PAGE_COLOUR_SCRIPT.size()),
                                      SCRIPT_WORLD, nullptr, cancellable_.get(), read_done, this);
}

void PageColour::read_done(GObject* view, GAsyncResult* result, gpointer self) noexcept {
  guard_c_callback("the page's colour", [&] {
    GErrorOut error;
    const auto value = adopt(
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
    // Cancelled: `self` is gone. Otherwise the page went away meanwhile, or
    // allows no script; the next load reads again.
    if (!value) return;
    std::optional<shell::Colour> colour;
    if (jsc_value_is_string(value.get())) {
      const GCharPtr text(jsc_value_to_string(value.get()));
      colour = parsed(text.get());
    }
    self_of(self).changed_(colour);
  });
}

}  // namespace quillmere::platform::gtk
