/*
 * Decides for each navigation whether the view keeps it or the address leaves for the desktop.
 * take() parses the address and picks a route by scheme; both outgoing routes end in hand_over(),
 * which starts the opener and logs a failure. The flag asking_ is the state kept between calls: it
 * is set before a question is put and cleared by its answer.
 */
#include "web/scheme_hand_off.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "url/url.hpp"
#include "web/browser_launcher.hpp"
#include "web/diagnostics.hpp"
#include "web/page_message.hpp"

namespace quillmere::web {

namespace {

// What WebKit loads itself; "webkit-…" schemes are its own (the PDF viewer).
constexpr std::array<std::string_view, 8> VIEW_SCHEMES = {
    "http", "https", "about", "blob", "data", "file", "javascript", "resource"};
constexpr std::string_view ENGINE_SCHEME_PREFIX = "webkit-";
constexpr std::array<std::string_view, 2> ACTIVATED_SCHEMES = {"mailto", "tel"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& schemes, std::string_view scheme) {
  return std::ranges::find(schemes, scheme) != schemes.end();
}

void say(const std::string& scheme, std::string_view what) {
  write_diagnostic(scheme + ": address " + std::string(what));
}

}  // namespace

SchemeRoute scheme_route(std::string_view scheme) {
  if (listed(VIEW_SCHEMES, scheme) || scheme.starts_with(ENGINE_SCHEME_PREFIX)) {
    return SchemeRoute::View;
  }
  if (listed(ACTIVATED_SCHEMES, scheme)) return SchemeRoute::AfterActivation;
  // A scheme in neither list, such as "sms", ends up here.
  return SchemeRoute::AskFirst;
}

SchemeHandOff::SchemeHandOff(shell::WindowControls& window, HandOverQuestion ask)
    : window_(window), ask_(std::move(ask)) {}

bool SchemeHandOff::take(std::string_view address) {
  auto parsed = url::parse(address);
  if (!parsed) return false;
  const std::string scheme(parsed->scheme());
  const SchemeRoute route = scheme_route(scheme);
  if (route == SchemeRoute::View) return false;
  // Checked before either route, so an address that is too long neither uses up the user's
  // activation nor raises a question.
  if (parsed->href().size() > MAX_BROWSER_ADDRESS_LENGTH) {
    say(scheme, "dropped: over " + std::to_string(MAX_BROWSER_ADDRESS_LENGTH) + " bytes");
    return true;
  }
  if (route == SchemeRoute::AfterActivation) {
    if (auto allowed = window_.consume_user_activation(); !allowed) {
      const auto reason = shell::describe(allowed.error());
      say(scheme, "refused: " + std::string(reason));
      return true;
    }
    say(scheme, "handed to the desktop");
    hand_over(scheme, parsed->href());
    return true;
  }
  if (asking_) {
    say(scheme, "refused: the user is still being asked about another");
    return true;
  }
  say(scheme, "held until the user agrees");
  // Set before the question is put: if the answer came back during the call, setting it afterwards
  // would leave it true and refuse every later question.
  asking_ = true;
  // The answer may come after take() has returned, so it holds its own copies of scheme and
  // address. It also holds `this`, which must still exist then.
  ask_(scheme, [this, scheme, address = parsed->href()](bool accepted) {
    asking_ = false;
    if (accepted) hand_over(scheme, address);
  });
  return true;
}

void SchemeHandOff::hand_over(const std::string& scheme, const std::string& address) {
  auto report = [scheme](std::expected<void, LaunchError> outcome) {
    if (!outcome) {
      write_diagnostic(scheme + ": no handler: " + outcome.error().description);
    }
  };
  // Passing `report` copies it, so it can still be called here. A failed start is reported now and
  // a failed opener later through the copy, never both for one launch.
  if (auto started = open_in_browser(address, report); !started) report(started);
}

}  // namespace quillmere::web
