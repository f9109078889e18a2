#include "web/page_message.hpp"

#include <cstdio>

#include "url/url.hpp"
#include "web/browser_launcher.hpp"

namespace quillmere::web {

namespace {

constexpr std::string_view FULL_SCREEN = "fullscreen";
constexpr std::string_view DRAG_WINDOW = "drag_window";
constexpr std::string_view OPEN_BROWSER = "open_browser";
constexpr std::string_view OPEN_BROWSER_CUT = "open_browser:";

void switch_full_screen(shell::WindowControls& window) {
  if (shell::is_full_screen(window.full_screen_mode())) {
    window.set_full_screen_mode(shell::NotFullScreen{});
  } else {
    window.set_full_screen_mode(shell::BorderlessFullScreen{});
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

void open_browser(std::string_view message) {
  auto address = browser_address(message);
  if (!address) return;
  if (auto opened = open_in_browser(*address); !opened) {
    std::fprintf(stderr, "no browser: %s\n", opened.error().description.c_str());
  }
}

}  // namespace

std::optional<std::string> browser_address(std::string_view message) {
  auto parsed = url::parse(cut_markers(message));
  if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https")) return std::nullopt;
  return std::string(parsed->href());
}

void handle_page_message(shell::WindowControls& window, std::string message) {
  if (message == FULL_SCREEN) {
    switch_full_screen(window);
  } else if (message == DRAG_WINDOW) {
    window.drag();
  } else if (message.starts_with(OPEN_BROWSER)) {
    open_browser(message);
  }
}

}  // namespace quillmere::web
