#include "platform/gtk/web_view/spelling.hpp"

#include <string_view>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/keys/events_first.hpp"
#include "platform/gtk/web_view/spelling_languages.hpp"

namespace quillmere::platform::gtk {
namespace {

// Where none of the user's languages has a dictionary.
constexpr std::string_view FALLBACK_LANGUAGE = "en_US";

void set_languages(WebKitWebContext* context, const std::vector<std::string>& languages) {
  std::vector<const char*> list;
  for (const auto& language : languages) list.push_back(language.c_str());
  list.push_back(nullptr);
  webkit_web_context_set_spell_checking_languages(context, list.data());
}

// The engine checks the paragraph around the caret again at every key. Asked
// in the background, WebKitGTK 2.50 takes the next key without waiting for the
// answer, and the marks come with it. WebKitGTK 2.54 falls further behind fast
// typing in a long field that way than with the answer awaited, so only
// engines up to 2.50 are asked; the others, and an engine without the
// feature, check as they always did.
bool background_checks_keep_up() {
  return webkit_get_major_version() == 2 && webkit_get_minor_version() <= 50;
}

void check_in_the_background(WebKitWebView* view) {
  if (!background_checks_keep_up()) return;
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (std::string_view(webkit_feature_get_identifier(feature)) == "AsynchronousSpellChecking") {
      webkit_settings_set_feature_enabled(webkit_web_view_get_settings(view), feature, TRUE);
    }
  }
  webkit_feature_list_unref(features);
}

}  // namespace

SpellingOnFirstPress::SpellingOnFirstPress(WebKitWebView* view)
    : context_(webkit_web_view_get_context(view)),
      languages_(spelling_languages(locale_variables_from_environment())) {
  check_in_the_background(view);
  first_press_.emplace(connect_events_first(GTK_WIDGET(view), G_CALLBACK(on_event), this));
}

gboolean SpellingOnFirstPress::on_event(GtkEventControllerLegacy*, GdkEvent* event,
                                        gpointer self) noexcept {
  switch (gdk_event_get_event_type(event)) {
    case GDK_BUTTON_PRESS:
    case GDK_KEY_PRESS:
    case GDK_TOUCH_BEGIN:
      guard_c_callback("setting up spell checking",
                       [&] { static_cast<SpellingOnFirstPress*>(self)->set_up(); });
      break;
    default:
      break;
  }
  return GDK_EVENT_PROPAGATE;
}

// WebKitGTK checks spelling through enchant, and only once it has been given
// languages; of those it keeps the ones it found a dictionary for.
void SpellingOnFirstPress::set_up() {
  first_press_.reset();
  webkit_web_context_set_spell_checking_enabled(context_, TRUE);
  const gchar* const* loaded = nullptr;
  if (!languages_.empty()) {
    set_languages(context_, languages_);
    loaded = webkit_web_context_get_spell_checking_languages(context_);
  }
  if (!loaded || !*loaded) set_languages(context_, {std::string(FALLBACK_LANGUAGE)});
}

}  // namespace quillmere::platform::gtk
