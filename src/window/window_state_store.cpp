/*
 * Keeps a window's size and maximised flag in a small text file with one key and value to a line.
 * Writing and parsing are separate functions that must agree on the keys, and the store joins them
 * to the file operations. Loading has no failure result: it returns whatever state could be used,
 * with a sentence about the problem if there was one, while saving reports an error to its caller.
 */
#include "window/window_state_store.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "storage/own_files.hpp"

namespace quillmere::window {
namespace {

constexpr std::string_view HEADER =
    "# Written by the program: the main window's content size in logical points, and whether "
    "it was maximised.\n";
constexpr std::string_view STATE_FILE_NAME = "window-state";
// A size no monitor has: beyond it the value is damage, not a window.
constexpr double LARGEST_SIDE = 100000;
// Room for the few lines it holds and some comments.
constexpr std::size_t MAX_FILE_BYTES = 4096;

std::optional<double> side(std::string_view text) {
  int value = 0;
  // The number must fill the whole text. For "800px" or "800.5" the parse stops after 800, short
  // of the end, and the value is refused; empty text and numbers too large for an int come back as
  // errors.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > LARGEST_SIDE) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::filesystem::path> window_state_file(std::string_view application_id,
                                                       const char* xdg_state_home,
                                                       const char* home) {
  // The XDG Base Directory Specification: a relative path is invalid and ignored.
  std::filesystem::path base;
  // An unset or relative XDG_STATE_HOME falls through to HOME, which must be absolute as well.
  if (xdg_state_home && std::filesystem::path(xdg_state_home).is_absolute()) {
    base = xdg_state_home;
  } else if (home && std::filesystem::path(home).is_absolute()) {
    base = std::filesystem::path(home) / ".local" / "state";
  } else {
    return std::nullopt;
  }
  return base / std::string(application_id) / std::string(STATE_FILE_NAME);
}

std::string window_state_text(const WindowState& state) {
  std::string text(HEADER);
  if (state.content_size) {
    // Rounded because side() reads whole numbers only: 800.6 is written as 801. A fractional size
    // therefore does not come back exactly as it was.
    text += "width " + std::to_string(std::lround(state.content_size->width)) + "\n";
    text += "height " + std::to_string(std::lround(state.content_size->height)) + "\n";
  }
  text += state.maximised ? "maximised yes\n" : "maximised no\n";
  return text;
}

ParsedWindowState parse_window_state(std::string_view text) {
  ParsedWindowState parsed;
  std::optional<double> width;
  std::optional<double> height;
  std::size_t number = 0;
  // Keeps the first reason only. It captures `number` by reference, so it names the line being
  // read at the time of the call.
  const auto damaged = [&](const std::string& reason) {
    if (!parsed.damage) parsed.damage = "line " + std::to_string(number) + " " + reason;
  };
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline gives npos, and npos + 1 would wrap to 0, remove nothing and
    // loop for ever; the rest of the text is dropped instead.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    // A key without a space gets an empty value, which none of the branches below accepts, so the
    // line is reported as damage.
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // A repeated key overwrites the earlier one: "width 800" and then "width 900" gives 900. An
    // unreadable repeat leaves the earlier value standing.
    if (key == "width" || key == "height") {
      const auto read = side(value);
      if (!read) {
        damaged("gives no size from 1 to 100000");
      } else {
        (key == "width" ? width : height) = read;
      }
    } else if (key == "maximised" && (value == "yes" || value == "no")) {
      parsed.state.maximised = value == "yes";
    } else {
      damaged("is not \"width N\", \"height N\" or \"maximised yes|no\"");
    }
  }
  // A size needs both sides; one alone is the document's.
  if (width && height) parsed.state.content_size = shell::ContentSize{*width, *height};
  return parsed;
}

WindowStateStore::Loaded WindowStateStore::load(std::chrono::system_clock::time_point now) {
  Loaded loaded;
  auto read = storage::read_own_file(file_, MAX_FILE_BYTES);
  if (!read) {
    // A link or folder is not read; the next save moves it aside.
    loaded.problem = read.error() + "; the window opens at its first size.";
    return loaded;
  }
  // No file is the ordinary first start: default state and no problem to report.
  if (!*read) return loaded;
  ParsedWindowState parsed = parse_window_state((*read)->bytes);
  // The cut may fall inside a number, leaving "width 12" of "width 1280", so everything parsed
  // from such a file is discarded.
  if ((*read)->cut()) {
    // Far more than the store ever writes: not its file any more.
    parsed = ParsedWindowState{
        .state = {}, .damage = "it is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes"};
  }
  loaded.state = parsed.state;
  if (!parsed.damage) return loaded;
  loaded.problem = file_.string() + " is damaged: " + *parsed.damage + ".";
  // The state was taken from the bytes already read, so it is returned whether or not the move
  // succeeds; only the sentence differs.
  if (const auto aside = storage::move_aside(file_, "damaged", now)) {
    *loaded.problem += " It is kept as " + aside->string() + "; its other lines still count.";
  } else {
    *loaded.problem += " It could not be moved aside (" + aside.error() + ").";
  }
  return loaded;
}

std::expected<void, std::string> WindowStateStore::save(const WindowState& state,
                                                        std::chrono::system_clock::time_point now) {
  std::error_code error;
  // A folder that already exists is no error here, so each save can call this.
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error) {
    return std::unexpected("cannot make " + file_.parent_path().string() + ": " + error.message());
  }
  auto replaced = storage::replace_file(file_, window_state_text(state), now);
  if (!replaced) return std::unexpected(replaced.error());
  return {};
}

shell::ContentSize clamped_to(shell::ContentSize size, shell::ContentSize largest) {
  // Each side is limited on its own, so proportions may change: 1200 by 700 within 1024 by 768
  // becomes 1024 by 700. The floor of 1 keeps a zero or negative limit from giving an empty
  // window.
  return {std::min(size.width, std::max(largest.width, 1.0)),
          std::min(size.height, std::max(largest.height, 1.0))};
}

}  // namespace quillmere::window
