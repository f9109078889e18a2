/*
 * Turns damaged stores or low disk space into a Notice, whose log line and page text are built
 * from the same findings. For damage, the log line keeps an entry for each store with its fault
 * and whereabouts, while the page names each loss once through lost_data_text. Whether every store
 * could be moved then picks the wording of both.
 */
#include "web/website_data_notices.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace quillmere::web {

namespace {

// A store without an origin reads "a site", so several of them give the same text and
// lost_data_text merges them.
std::string what_was_lost(const storage::EngineStore& store) {
  if (store.kind == storage::StoreKind::Cookies) return "cookies";
  return "the stored data of " + (store.origin.empty() ? std::string("a site") : store.origin);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With three items, i = 1 adds ", " and i = 2 adds " and "; a single item gets neither.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

std::string where_it_went(const storage::DamagedStore& damaged) {
  // `set_aside` holds the new path on success, and otherwise the error text used below.
  if (damaged.set_aside) return "moved to " + damaged.set_aside->string();
  return "left in " + damaged.store.database.string() +
         ", as it could not be moved: " + damaged.set_aside.error();
}

}  // namespace

std::string lost_data_text(std::span<const storage::DamagedStore> damaged) {
  std::vector<std::string> lost;
  for (const storage::DamagedStore& each : damaged) {
    std::string what = what_was_lost(each.store);
    // Compares the wording, not the store, and keeps first-seen order.
    if (std::find(lost.begin(), lost.end(), what) == lost.end()) lost.push_back(std::move(what));
  }
  return listed(lost);
}

std::string size_text(std::uintmax_t bytes) {
  if (bytes < 1000) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  constexpr std::array<const char*, 5> units = {"kB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(bytes) / 1000;
  std::size_t unit = 0;
  // From 999.95 on, "%.1f" would round up to 1000.0, so 999,950 bytes reads "1.0 MB" and not
  // "1000.0 kB". The bound on `unit` stops at PB, however large the value.
  for (; value >= 999.95 && unit + 1 < units.size(); ++unit) value /= 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
  return text;
}

Notice damaged_stores_notice(const std::filesystem::path& data_folder,
                             std::span<const storage::DamagedStore> damaged) {
  std::vector<std::string> moves;
  for (const storage::DamagedStore& each : damaged) {
    moves.push_back(what_was_lost(each.store) + " (" + each.damage + "; " + where_it_went(each) +
                    ")");
  }
  // One store that could not be moved is enough to change the headline, the log line's ending and
  // the page's advice.
  const bool all_moved = std::all_of(damaged.begin(), damaged.end(),
                                     [](const auto& each) { return each.set_aside.has_value(); });
  const std::string lost = lost_data_text(damaged);
  // Lost cookies can end sign-ins, so only they add that sentence to the page.
  const bool lost_cookies = std::any_of(damaged.begin(), damaged.end(), [](const auto& each) {
    return each.store.kind == storage::StoreKind::Cookies;
  });
  return {
      .log_line = "Damaged website data was found in " + data_folder.string() + ": " +
                  listed(moves) + ". " +
                  (all_moved ? "Fresh stores start in their place."
                             : "What could not be moved stays unusable."),
      .headline = all_moved ? "Damaged website data was set aside" : "Website data is damaged",
      .subject = data_folder.string(),
      .reason = "It could not be read, and is lost: " + lost + ". " +
                (lost_cookies ? "Sites may ask you to sign in again. " : "") +
                (all_moved ? "The damaged files are kept beside the new ones, named with "
                             "“.damaged-” and the time; what pages store from now on is kept as "
                             "usual."
                           : "Some of it could not be moved out of the way, and stays unusable "
                             "until it is."),
  };
}

Notice low_space_notice(const storage::LowSpace& low) {
  const std::string free = size_text(low.available);
  return {
      .log_line = "Little space is left for website data in " + low.folder.string() + ": " + free +
                  " free. What pages store may not be saved until space is freed.",
      .headline = "The disk is almost full",
      .subject = low.folder.string(),
      .reason = "Only " + free + " is free where website data is kept. Until space is freed, " +
                "what pages store may not be saved, and sign-ins may not be remembered.",
  };
}

}  // namespace quillmere::web
