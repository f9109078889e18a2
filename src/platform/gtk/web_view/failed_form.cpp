/*
 * Keeps the page's last reported form submission and, if its load fails, can send it again from
 * the page it came from. A submission moves through three slots: on_submitted fills last_,
 * load_failed moves it to failed_ when the address matches, and resend moves it to resending_ and
 * goes back in history. The finished load then makes on_load_changed call the script's resendForm
 * with the stored numbers. Each move empties the slot before it, so one report leads to at most
 * one resend.
 */
#include "platform/gtk/web_view/failed_form.hpp"

#include <charconv>
#include <string_view>

#include "platform/gtk/glib/c_callback.hpp"
#include "platform/gtk/glib/gobject_ptr.hpp"
#include "quillmere/assets.hpp"

namespace quillmere::platform::gtk {

namespace {

constexpr const char* WORLD = "quillmere-form-submissions";
constexpr const char* CHANNEL = "formSubmitted";

// The handler and the script share one world, which lets the script post to this channel while the
// page's own scripts see neither. Injection at document start puts the script in place before the
// page can submit anything.
WebKitUserContentManager* manager_of(WebKitWebView* view) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler(manager, CHANNEL, WORLD);
  const std::string source(assets::FORM_SUBMISSIONS);
  const WebKitUserScriptPtr script(webkit_user_script_new_for_world(
      source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, WORLD, nullptr, nullptr));
  webkit_user_content_manager_add_script(manager, script.get());
  return manager;
}

// "FORM SUBMITTER ACTION", as the script posts it.
std::optional<int> take_number(std::string_view& text) {
  // "2 -1 /send" gives 2 and leaves "-1 /send"; a second call gives -1 and leaves "/send". The end
  // is checked before *end is read, since the number may be the last thing in the view.
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data() + text.size() || *end != ' ') return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return number;
}

}  // namespace

FailedForm::FailedForm(WebKitWebView* view) : view_(view) {
  signals_.emplace_back(manager_of(view), "script-message-received::formSubmitted",
                        G_CALLBACK(on_submitted), this);
  signals_.emplace_back(view, "load-changed", G_CALLBACK(on_load_changed), this);
}

bool FailedForm::load_failed(const char* uri) {
  failed_.reset();
  // A null address matches nothing. Matching or not, the submission is used up here, so a second
  // failure in a row returns false.
  if (last_ && uri && last_->action == uri) failed_ = std::move(last_);
  last_.reset();
  return failed_.has_value();
}

bool FailedForm::resend() {
  if (!failed_ || !webkit_web_view_can_go_back(view_)) return false;
  // A moved-from optional still holds a value, hence the reset after it.
  resending_ = std::move(failed_);
  failed_.reset();
  webkit_web_view_go_back(view_);
  return true;
}

void FailedForm::on_submitted(WebKitUserContentManager*, JSCValue* message,
                              gpointer self) noexcept {
  guard_c_callback("a form submission", [&] {
    if (!jsc_value_is_string(message)) return;
    const GCharPtr text(jsc_value_to_string(message));
    std::string_view rest(text.get());
    const auto form = take_number(rest);
    const auto submitter = take_number(rest);
    // A malformed message leaves the earlier submission in place. Only the submitter may be
    // negative.
    if (!form || !submitter || *form < 0) return;
    static_cast<FailedForm*>(self)->last_ = Submission{*form, *submitter, std::string(rest)};
  });
}

void FailedForm::on_load_changed(WebKitWebView* view, WebKitLoadEvent event,
                                 gpointer self) noexcept {
  guard_c_callback("a load under a form sent again", [&] {
    auto& forms = *static_cast<FailedForm*>(self);
    // A submission whose answer came is done with: a later failed load of
    // its address is no form's.
    if (event == WEBKIT_LOAD_COMMITTED) forms.last_.reset();
    // The commit of the page gone back to clears last_ but not resending_, which waits until the
    // document has loaded and its forms exist. Form 2 without a submitter becomes "resendForm(2,
    // -1)".
    if (event != WEBKIT_LOAD_FINISHED || !forms.resending_) return;
    const std::string call = "resendForm(" + std::to_string(forms.resending_->form) + ", " +
                             std::to_string(forms.resending_->submitter) + ")";
    forms.resending_.reset();
    webkit_web_view_evaluate_javascript(view, call.c_str(), -1, WORLD, nullptr, nullptr, nullptr,
                                        nullptr);
  });
}

}  // namespace quillmere::platform::gtk
