/*
 * Puts the findings about website data into words, once in English for the log and once translated
 * for the page. The Reader argument chooses between the two, so the same helpers serve both.
 * damaged_stores_notice describes every store in the log but gives the user the shortened list
 * from lost_data_text. low_space_notice does the same work for a size, through size_text.
 */
#include "web/website_data_notices.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "text/translation.hpp"

namespace quillmere::web {

namespace {

using text::Reader;
using text::worded;

// The kind is tested before the origin, so a cookie store reads as "cookies" whatever its origin.
// A store of unknown origin gets the general wording.
std::string what_was_lost(const storage::EngineStore& store, Reader reader) {
  if (store.kind == storage::StoreKind::Cookies) return worded(N_("cookies"), reader);
  if (store.origin.empty()) return worded(N_("the stored data of a site"), reader);
  // TRANSLATORS: %s is a site's origin, such as https://notes.example.com.
  return text::filled(worded(N_("the stored data of %s"), reader), {store.origin});
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items, Reader reader) {
  // The loop joins all items but the last, which is added with "and": for a, b and c, head becomes
  // "a, b" and the result "a, b and c". A single item leaves head empty and is returned as it is.
  if (items.empty()) return {};
  std::string head;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    // TRANSLATORS: between the items of a list but the last two.
    if (i > 0) head += worded(N_(", "), reader);
    head += items[i];
  }
  if (head.empty()) return items.back();
  // TRANSLATORS: the last two items of a list, "a and b".
  return text::filled(worded(N_("%s and %s"), reader), {head, items.back()});
}

// For standard error only.
std::string where_it_went(const storage::DamagedStore& damaged) {
  // set_aside holds either the new place or the reason the move failed, so error() is read only
  // when there is no place.
  if (damaged.set_aside) return "moved to " + damaged.set_aside->string();
  return "left in " + damaged.store.database.string() +
         ", as it could not be moved: " + damaged.set_aside.error();
}

}  // namespace

std::string lost_data_text(std::span<const storage::DamagedStore> damaged) {
  std::vector<std::string> lost;
  for (const storage::DamagedStore& each : damaged) {
    std::string what = what_was_lost(each.store, Reader::Person);
    // The wording is compared, not the store: two damaged stores of one site are named once, and
    // so are several of unknown origin. The order of first appearance is kept.
    if (std::find(lost.begin(), lost.end(), what) == lost.end()) lost.push_back(std::move(what));
  }
  return listed(lost, Reader::Person);
}

std::string size_text(std::uintmax_t bytes, Reader reader) {
  // Small counts stay whole numbers; for a person, text::counted is given both the singular and
  // the plural.
  if (bytes < 1000) {
    if (reader == Reader::Log) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    return text::counted("%d byte", "%d bytes", bytes);
  }
  constexpr std::array<const char*, 5> units = {N_("%s kB"), N_("%s MB"), N_("%s GB"), N_("%s TB"),
                                                N_("%s PB")};
  double value = static_cast<double>(bytes) / 1000;
  std::size_t unit = 0;
  // From 999.95 on, one decimal would round up to "1000.0", so the next unit is taken: 999950
  // bytes become "1.0 MB", not "1000.0 kB". The second condition stops at the last unit, where
  // larger values simply grow.
  for (; value >= 999.95 && unit + 1 < units.size(); ++unit) value /= 1000;
  // The user's decimal separator for a person; the point for the log.
  char number[32];
  // The largest 64-bit count gives "18446.7", well within the buffer. to_chars writes no
  // terminating zero, so it is given one character less and the zero is put where it stopped.
  if (reader == Reader::Person) {
    std::snprintf(number, sizeof number, "%.1f", value);
  } else {
    *std::to_chars(number, number + sizeof number - 1, value, std::chars_format::fixed, 1).ptr =
        '\0';
  }
  return text::filled(worded(units[unit], reader), {number});
}

WebsiteDataNotice damaged_stores_notice(const std::filesystem::path& data_folder,
                                        std::span<const storage::DamagedStore> damaged) {
  std::vector<std::string> moves;
  for (const storage::DamagedStore& each : damaged) {
    // Every store gets its own entry here, repeats included, with its damage and where its files
    // are now.
    moves.push_back(what_was_lost(each.store, Reader::Log) + " (" + each.damage + "; " +
                    where_it_went(each) + ")");
  }
  // A single store that could not be moved changes the headline, the closing sentence and the log
  // line for all of them.
  const bool all_moved = std::all_of(damaged.begin(), damaged.end(),
                                     [](const auto& each) { return each.set_aside.has_value(); });
  const std::string lost = lost_data_text(damaged);
  const bool lost_cookies = std::any_of(damaged.begin(), damaged.end(), [](const auto& each) {
    return each.store.kind == storage::StoreKind::Cookies;
  });
  // Each sentence but the last brings its own trailing space, so the one about signing in can be
  // left out without a gap.
  std::string reason = text::filled(_("It could not be read, and is lost: %s."), {lost}) + " ";
  if (lost_cookies) reason += std::string(_("Sites may ask you to sign in again.")) + " ";
  reason += all_moved ? _("The damaged files are kept beside the new ones, named with "
                          "“.damaged-” and the time; what pages store from now on is kept as "
                          "usual.")
                      : _("Some of it could not be moved out of the way, and stays unusable "
                          "until it is.");
  return {
      .log_line = "Damaged website data was found in " + data_folder.string() + ": " +
                  listed(moves, Reader::Log) + ". " +
                  (all_moved ? "Fresh stores start in their place."
                             : "What could not be moved stays unusable."),
      .headline =
          all_moved ? _("Damaged website data was set aside") : _("Website data is damaged"),
      .subject = data_folder.string(),
      .reason = std::move(reason),
  };
}

// The size is worded twice: with a decimal point for the log, and by the user's own conventions
// for the page.
WebsiteDataNotice low_space_notice(const storage::LowSpace& low) {
  return {
      .log_line = "Little space is left for website data in " + low.folder.string() + ": " +
                  size_text(low.available, Reader::Log) +
                  " free. What pages store may not be saved until space is freed.",
      .headline = _("The disk is almost full"),
      .subject = low.folder.string(),
      // TRANSLATORS: %s is a size, such as "80.5 MB".
      .reason = text::filled(_("Only %s is free where website data is kept. Until space is freed, "
                               "what pages store may not be saved, and sign-ins may not be "
                               "remembered."),
                             {size_text(low.available)}),
  };
}

}  // namespace quillmere::web
