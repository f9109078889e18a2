#include "web/page_message.hpp"

#include <expected>
#include <string>
#include <utility>

#include "log/log.hpp"
#include "url/url.hpp"
#include "web/browser_launcher.hpp"

namespace quillmere::web {

namespace {

constexpr std::string_view FULL_SCREEN = "fullscreen";
constexpr std::string_view DRAG_WINDOW = "drag_window";
constexpr std::string_view OPEN_BROWSER = "open_browser";
constexpr std::string_view OPEN_BROWSER_CUT = "open_browser:";

// Only on the user's click or key press, as browsers allow requestFullscreen;
// a page's unprompted requests, however many, are dropped without a word.
void switch_full_screen(shell::WindowControls& window) {
  if (!window.consume_user_activation()) return;
  if (shell::is_full_screen(window.full_screen_mode())) {
    window.set_full_screen_mode(shell::NotFullScreen{});
  } else {
    window.enter_page_full_screen();
  }
}

// One left-to-right pass over non-overlapping occurrences; text that spells
// the marker anew once a cut is made stays.
std::string cut_markers(std::string_view message) {
  std::string rest;
  std::size_t from = 0;
  for (std::size_t at; (at = message.find(OPEN_BROWSER_CUT, from)) != std::string_view::npos;
       from = at + OPEN_BROWSER_CUT.size()) {
    rest.append(message, from, at - from);
  }
  rest.append(message.substr(from));
  return rest;
}

// Why an "open_browser" message names no address to open.
enum class NoAddress { TooLong, NotWeb };

std::expected<std::string, NoAddress> checked_web_address(std::string_view address) {
  // Checked before parsing, which costs more with every label of a long host.
  if (address.size() > MAX_BROWSER_ADDRESS_LENGTH) return std::unexpected(NoAddress::TooLong);
  auto parsed = url::parse(address);
  if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https")) {
    return std::unexpected(NoAddress::NotWeb);
  }
  return std::string(parsed->href());
}

std::expected<std::string, NoAddress> checked_address(std::string_view message) {
  return checked_web_address(cut_markers(message));
}

void report_launch_failure(const LaunchError& error) {
  log::note("no browser: " + error.description);
}

void open_browser(shell::WindowControls& window, std::string_view message) {
  auto address = checked_address(message);
  if (!address) {
    // Other addresses are dropped without a word.
    if (address.error() == NoAddress::TooLong) {
      log::note("open_browser dropped: an address over " +
                std::to_string(MAX_BROWSER_ADDRESS_LENGTH) + " bytes");
    }
    return;
  }
  if (auto allowed = window.consume_user_activation(); !allowed) {
    const auto reason = shell::describe(allowed.error());
    log::note("open_browser refused: " + std::string(reason));
    return;
  }
  auto started = open_in_browser(*address, [](std::expected<void, LaunchError> outcome) {
    if (!outcome) report_launch_failure(outcome.error());
  });
  if (!started) report_launch_failure(started.error());
}

}  // namespace

std::optional<std::string> web_address(std::string_view address) {
  auto checked = checked_web_address(address);
  if (!checked) return std::nullopt;
  return std::move(*checked);
}

std::optional<std::string> browser_address(std::string_view message) {
  auto address = checked_address(message);
  if (!address) return std::nullopt;
  return std::move(*address);
}

void handle_page_message(shell::WindowControls& window, std::string message) {
  if (message == FULL_SCREEN) {
    switch_full_screen(window);
  } else if (message == DRAG_WINDOW) {
    window.drag();
  } else if (message.starts_with(OPEN_BROWSER)) {
    open_browser(window, message);
  }
}

}  // namespace quillmere::web
