/*
 * Builds the browsing section of the menu as plain data and links its zoom items to the page
 * script. A zoom command maps to a script that changes the zoom and gives back the stored text;
 * zoom_title turns such a text into the item's title. The stored text comes from the page, so it
 * is checked strictly before it is shown.
 */
#include "shell/browsing_menu.hpp"

#include <charconv>
#include <utility>

#include "text/translation.hpp"

namespace quillmere::shell {
namespace {

// The limits of the page script's zoom steps.
constexpr int MIN_ZOOM = 30;
constexpr int MAX_ZOOM = 200;
constexpr int DEFAULT_ZOOM = 100;

// Without a handler argument the item's key is the menu's to run, so a key that the view or the
// page script already takes must name its handler.
BrowsingItem item(std::string title, BrowsingCommand command, std::string_view id,
                  std::optional<KeyEquivalent> key = std::nullopt,
                  KeyHandler handler = KeyHandler::Menu) {
  return BrowsingItem{std::move(title), command, id, std::move(key), handler};
}

KeyEquivalent command_key(std::string key, ModifierMask more = {}) {
  return KeyEquivalent{std::move(key), more | Modifier::Command};
}

std::string trimmed(std::string_view text) {
  constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(WHITE_SPACE);
  if (first == std::string_view::npos) return {};
  // Both searches find a character here, since text of white space alone has returned above; the +
  // 1 keeps the last one.
  return std::string(text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1));
}

// As the page script's setDefaultZoom reads it: exactly digits and "%".
std::optional<int> stored_percent(std::string_view stored) {
  // At least two characters, so that `digits` is never empty and its front() can be read below.
  if (stored.size() < 2 || stored.back() != '%') return std::nullopt;
  const std::string_view digits = stored.substr(0, stored.size() - 1);
  int percent = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), percent);
  // Stopping before the end means that something other than digits is left, as in "90.5%"; a
  // number too large for int is an error too.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  // A leading zero or sign would not survive the script's round trip.
  if (digits.front() < '1' || digits.front() > '9') return std::nullopt;
  if (percent < MIN_ZOOM || percent > MAX_ZOOM) return std::nullopt;
  return percent;
}

}  // namespace

BrowsingMenu build_browsing_menu(std::string_view application_name) {
  // Trimmed after filling, so that an empty name leaves no space at the end of the title.
  const std::string about = trimmed(text::filled(_("About %s"), {application_name}));
  // Find and Print take the default handler, so the menu itself runs their keys; the items in the
  // last two groups have no key.
  return BrowsingMenu{{
      {
          item(_("Back"), BrowsingCommand::Back, "back", KeyEquivalent{"Left", Modifier::Option},
               KeyHandler::View),
          item(_("Forward"), BrowsingCommand::Forward, "forward",
               KeyEquivalent{"Right", Modifier::Option}, KeyHandler::View),
          item(_("Reload"), BrowsingCommand::Reload, "reload", KeyEquivalent{"F5", {}},
               KeyHandler::View),
      },
      {
          item(_("Zoom Out"), BrowsingCommand::ZoomOut, "zoom-out", command_key("minus"),
               KeyHandler::PageScript),
          item(zoom_title(std::nullopt), BrowsingCommand::ZoomReset, "zoom-reset", command_key("0"),
               KeyHandler::PageScript),
          item(_("Zoom In"), BrowsingCommand::ZoomIn, "zoom-in", command_key("plus"),
               KeyHandler::PageScript),
      },
      {
          item(_("Find…"), BrowsingCommand::Find, "find", command_key("f")),
          item(_("Print…"), BrowsingCommand::Print, "print", command_key("p")),
      },
      {
          item(_("Copy Address"), BrowsingCommand::CopyAddress, "copy-address"),
          item(_("Open in Browser"), BrowsingCommand::OpenInBrowser, "open-in-browser"),
      },
      {
          item(about, BrowsingCommand::About, "about"),
      },
  }};
}

// A stored "110%" shows as 110, while "29%", "090%" and "abc" all fall back to 100.
std::string zoom_title(std::optional<std::string_view> stored_zoom) {
  const int percent =
      stored_zoom ? stored_percent(*stored_zoom).value_or(DEFAULT_ZOOM) : DEFAULT_ZOOM;
  // TRANSLATORS: the page's zoom, %s a number: "100 %".
  return text::filled(_("%s %%"), {std::to_string(percent)});
}

// The last expression is the script's result, so getItem has to come after the zoom step to give
// the new value rather than the old one.
std::optional<std::string_view> zoom_script(BrowsingCommand command) {
  switch (command) {
    case BrowsingCommand::ZoomOut:
      return "zoomOut(); window.localStorage.getItem('htmlZoom')";
    case BrowsingCommand::ZoomIn:
      return "zoomIn(); window.localStorage.getItem('htmlZoom')";
    case BrowsingCommand::ZoomReset:
      return "zoomCommon(() => '100%'); window.localStorage.getItem('htmlZoom')";
    default:
      return std::nullopt;
  }
}

}  // namespace quillmere::shell
