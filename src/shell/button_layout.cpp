/*
 * Cuts the layout at its first colon into a left and a right list of names, adds whichever of
 * minimize, maximize and close neither list holds, and joins the lists again. Names already there
 * keep their side and order, and names it doesn't know pass through.
 */
#include "shell/button_layout.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace quillmere::shell {
namespace {

using Side = std::vector<std::string>;

constexpr std::array<std::string_view, 2> BESIDE_CLOSE{"minimize", "maximize"};

// Empty text gives no names rather than one empty name, so a side with nothing on it stays an
// empty list.
Side split(std::string_view text) {
  Side names;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    names.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return names;
}

std::string join(const Side& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

bool has(const Side& side, std::string_view name) {
  return std::find(side.begin(), side.end(), name) != side.end();
}

}  // namespace

std::string complete_button_layout(std::string_view layout) {
  const std::size_t colon = layout.find(':');
  Side left = split(layout.substr(0, colon));
  // Without a colon the whole text is the left side.
  Side right = colon == std::string_view::npos ? Side{} : split(layout.substr(colon + 1));

  std::vector<std::string> missing;
  for (std::string_view name : BESIDE_CLOSE) {
    if (!has(left, name) && !has(right, name)) missing.emplace_back(name);
  }
  const bool close_left = has(left, "close");
  if (!close_left && !has(right, "close")) {
    missing.emplace_back("close");
    right.insert(right.end(), missing.begin(), missing.end());
  } else if (!missing.empty()) {
    // On the left the window's middle is after close, on the right before it.
    Side& side = close_left ? left : right;
    // The find can't miss, since one side is known to hold close here: "close:" becomes
    // "close,minimize,maximize:" and ":close" becomes ":minimize,maximize,close".
    auto close = std::find(side.begin(), side.end(), "close");
    side.insert(close_left ? close + 1 : close, missing.begin(), missing.end());
  }
  return join(left) + ":" + join(right);
}

}  // namespace quillmere::shell
