/*
 * Opens web addresses in the user's browser and tells the user when that fails. An address is
 * checked first, then handed to open_in_browser; a failure at once and one reported later both end
 * in failed, which logs it and shows at most one note at a time.
 */
#include "web/chosen_browser_opener.hpp"

#include <expected>
#include <utility>

#include "log/log.hpp"
#include "text/translation.hpp"
#include "url/display_host.hpp"
#include "web/page_message.hpp"

namespace quillmere::web {

platform::PageQuestion no_browser_note(const std::string& address, const LaunchError& error) {
  // Without a display host the whole address stands in the heading.
  const std::string site = url::display_host(address).value_or(address);
  // TRANSLATORS: %s is the site of the page or link, such as example.com.
  std::string heading = text::filled(_("No browser opened “%s”"), {site});
  std::string text =
      error.openers_busy
          ? _("Too many addresses are still on their way to the browser. Try again once it has "
              "opened them.")
          : _("No web browser on this computer took the address. Choose a default web browser "
              "in the system settings, then try again.");
  return {.heading = std::move(heading),
          .text = std::move(text),
          .accept = {},
          .refuse = _("_Close"),
          .check = {}};
}

ChosenBrowserOpener::ChosenBrowserOpener(Tell tell) : tell_(std::move(tell)) {}

void ChosenBrowserOpener::open(const std::string& address) {
  const auto checked = web_address(address);
  if (!checked) {
    log::note("not opened in the browser: not a web address");
    return;
  }
  // The outcome may come after this opener is gone, so the callback holds only a weak reference
  // and its own copy of the address; if the lock fails, the failure is just logged.
  auto started = open_in_browser(*checked, [self = std::weak_ptr(self_), address = *checked](
                                               std::expected<void, LaunchError> outcome) {
    if (outcome) return;
    if (const auto alive = self.lock()) return (*alive)->failed(address, outcome.error());
    log::note("no browser: " + outcome.error().description);
  });
  // A hand-over that did not start never runs the callback, so this reports the failure once.
  if (!started) failed(*checked, started.error());
}

void ChosenBrowserOpener::failed(const std::string& address, const LaunchError& error) {
  log::note("no browser: " + error.description);
  // One note at a time: the same failure again adds nothing to it.
  if (telling_) return;
  // Set before the call, so that the flag ends up cleared even if tell_ runs the closing callback
  // straight away.
  telling_ = true;
  tell_(no_browser_note(address, error), [self = std::weak_ptr(self_)] {
    if (const auto alive = self.lock()) (*alive)->telling_ = false;
  });
}

}  // namespace quillmere::web
