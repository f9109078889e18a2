/*
 * Decides what becomes of a navigation to an address the view does not show itself. take_at parses
 * the address and picks a route from its scheme: the view goes on, the desktop gets the address on
 * the strength of a user's action, or ask puts a question to the user. The question's answer comes
 * back later through answered, which reopens the way for the next question and, if the user
 * agreed, sends the address on. Both handing routes end in hand_over, and asking_, run_ and
 * unprompted_answered_ carry what one navigation leaves behind for the next.
 */
#include "web/scheme_hand_over.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "log/log.hpp"
#include "shell/page_dialog_words.hpp"
#include "text/translation.hpp"
#include "url/display_host.hpp"
#include "url/url.hpp"
#include "web/browser_launcher.hpp"
#include "web/page_message.hpp"

namespace quillmere::web {

namespace {

// What WebKit loads itself; "webkit-…" schemes are its own (the PDF viewer).
constexpr std::array<std::string_view, 8> VIEW_SCHEMES = {
    "http", "https", "about", "blob", "data", "file", "javascript", "resource"};
constexpr std::string_view ENGINE_SCHEME_PREFIX = "webkit-";
constexpr std::array<std::string_view, 2> ACTIVATED_SCHEMES = {"mailto", "tel"};

// The match is exact, so "HTTP" would not be found and would end up as AskFirst; callers pass the
// scheme in lower case.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& schemes, std::string_view scheme) {
  return std::ranges::find(schemes, scheme) != schemes.end();
}

// The line names the scheme and the outcome but not the address, as in "mailto: address handed to
// the desktop".
void say(const std::string& scheme, std::string_view what) {
  log::note(scheme + ": address " + std::string(what));
}

}  // namespace

// A scheme in neither list falls through to the question, so an unknown one is not launched on a
// click alone.
SchemeRoute scheme_route(std::string_view scheme) {
  if (listed(VIEW_SCHEMES, scheme) || scheme.starts_with(ENGINE_SCHEME_PREFIX)) {
    return SchemeRoute::View;
  }
  if (listed(ACTIVATED_SCHEMES, scheme)) return SchemeRoute::AfterActivation;
  return SchemeRoute::AskFirst;
}

platform::PageQuestion hand_over_question(const std::string& asker, const std::string& scheme,
                                          const std::optional<std::string>& handler) {
  // With no application to open the link, the accept label stays empty and the refusal reads as
  // closing a note.
  if (!handler) {
    return {.heading = text::filled(_("No application opens “%s:” links"), {scheme}),
            // TRANSLATORS: %1$s is who asks, such as notes.example.com; %2$s the link's
            // scheme, such as mailto.
            .text = text::filled(_("%1$s wants to open a “%2$s:” link, but no application on "
                                   "this computer is set up for it."),
                                 {asker, scheme}),
            .accept = {},
            .refuse = _("_Close"),
            .check = {}};
  }
  // Handing an address to another program is the user's decision, not
  // Return's: the refusal is the default.
  // TRANSLATORS: %s is the name of the application, such as Thunderbird.
  return {.heading = text::filled(_("Open this link with %s?"), {*handler}),
          .text = text::filled(_("%1$s wants to open a “%2$s:” link."), {asker, scheme}),
          .accept = _("_Open"),
          .refuse = _("_Cancel"),
          .check = {}};
}

SchemeHandOver::SchemeHandOver(shell::WindowControls& window, shell::ContextMenuChoice& menu_choice,
                               HandOverHost& host)
    : window_(window), menu_choice_(menu_choice), host_(host) {}

bool SchemeHandOver::take_at(std::string_view address, Clock::time_point now) {
  auto parsed = url::parse(address);
  // An address that does not parse has no scheme to route by, so it is left to the view.
  if (!parsed) return false;
  const std::string scheme(parsed->scheme());
  const SchemeRoute route = scheme_route(scheme);
  if (route == SchemeRoute::View) return false;
  // The limit is measured on the parsed form, which is the text handed over, and before a click is
  // used up or a question shown. An address of exactly the maximum length passes.
  if (parsed->href().size() > MAX_BROWSER_ADDRESS_LENGTH) {
    say(scheme, "dropped: over " + std::to_string(MAX_BROWSER_ADDRESS_LENGTH) + " bytes");
    return true;
  }
  if (route == SchemeRoute::AfterActivation) {
    // The menu's Open Link leaves the page's click for the page.
    if (!menu_choice_.take(now)) {
      // The activation is consumed, not just looked at, so a second such navigation needs a click
      // or key press of its own.
      if (auto allowed = window_.consume_user_activation(); !allowed) {
        const auto reason = shell::describe(allowed.error());
        say(scheme, "refused: " + std::string(reason));
        return true;
      }
    }
    say(scheme, "handed to the desktop");
    hand_over(scheme, parsed->href());
    return true;
  }
  return ask(scheme, parsed->href(), now);
}

bool SchemeHandOver::ask(const std::string& scheme, const std::string& address,
                         Clock::time_point now) {
  // This comes first so that a refused request neither uses up a click nor counts in the page's
  // run of questions.
  if (asking_) {
    say(scheme, "refused: the user is still being asked about another");
    return true;
  }
  const std::string page = host_.page_address();
  // The run belongs to one page address, so a stop the user chose ends here. The time of the last
  // unprompted answer is kept, so changing pages does not shorten the gap.
  if (page != run_page_) {
    run_.page_changed();
    run_page_ = page;
  }
  if (run_.stopped()) {
    say(scheme, "refused: the user stopped this page's questions");
    return true;
  }
  // A question the user's click or key brought on uses it up, as the
  // navigation that follows from it would.
  const bool unprompted = !menu_choice_.take(now) && !window_.consume_user_activation();
  // The gap is counted from the answer: after one at 12:00:00, an unprompted request at 12:00:09
  // is refused and one at 12:00:10 goes on. Refusing here, before run_.next(), leaves the request
  // out of the run.
  if (unprompted && unprompted_answered_ && now - *unprompted_answered_ < UNPROMPTED_GAP) {
    say(scheme, "refused: asked without a click or key press less than 10 s ago");
    return true;
  }
  // run_.next() must stay left of the ||: on the right it would be skipped for unprompted
  // questions, and they would not be counted.
  const bool offer_stop = run_.next() == shell::DialogTurn::ShowWithStopOffer || unprompted;
  say(scheme, "held until the user agrees");
  // Set before the host is asked: if the answer came during that call, setting it afterwards would
  // leave it true and block all later questions.
  asking_ = true;
  platform::PageQuestion question =
      hand_over_question(shell::asker_name({.host = url::display_host(page), .embedded = false}),
                         scheme, host_.scheme_handler(scheme));
  if (offer_stop) question.check = _(shell::ScriptDialogRun::STOP_OFFER);
  host_.ask(std::move(question), [self = std::weak_ptr(self_), scheme, address,
                                  unprompted](platform::PageAnswer answer) {
    if (const auto alive = self.lock()) (*alive)->answered(scheme, address, unprompted, answer);
  });
  return true;
}

void SchemeHandOver::answered(const std::string& scheme, const std::string& address,
                              bool unprompted, const platform::PageAnswer& answer) {
  asking_ = false;
  // Read afresh, as the answer may come long after the navigation. A refusal starts the gap just
  // as an agreement does.
  if (unprompted) unprompted_answered_ = Clock::now();
  // The two choices are independent: a user who ticks the box and agrees still has this address
  // opened, and later questions are stopped.
  if (answer.checked) run_.stop();
  if (answer.accepted) hand_over(scheme, address);
}

void SchemeHandOver::hand_over(const std::string& scheme, const std::string& address) {
  auto report = [scheme](std::expected<void, LaunchError> outcome) {
    if (!outcome) {
      log::note(scheme + ": no handler: " + outcome.error().description);
    }
  };
  // A launch that fails to start is reported through the same function that is passed along for
  // the outcome, so both kinds of failure give the same log line. Success adds none.
  if (auto started = open_in_browser(address, report); !started) report(started);
}

}  // namespace quillmere::web
