/*
 * Keeps allow and deny answers by origin in memory and, when there is a file, in a small text
 * file. The constructor reads the file once and moves a damaged or oversized one aside; after
 * that, lookups use memory alone and each set rewrites the whole file. An empty file_ means memory
 * only, either from the start or because a bad file could not be moved.
 */
#include "permissions/site_permissions.hpp"

#include "storage/own_files.hpp"

namespace quillmere::permissions {

namespace {

constexpr std::string_view ALLOW = "allow";
constexpr std::string_view DENY = "deny";
// A line is an origin and a word, a few dozen bytes: tens of thousands of
// answers, more than anyone gives, and read at start-up in a millisecond.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;
constexpr std::string_view HEADER =
    "# Written by the program: one \"allow ORIGIN\" or \"deny ORIGIN\" a line.\n";

// The match is exact, so "Allow" or an empty word names no decision.
std::optional<SiteDecision> decision_named(std::string_view word) {
  if (word == ALLOW) return SiteDecision::Allow;
  if (word == DENY) return SiteDecision::Deny;
  return std::nullopt;
}

// A serialized origin: "scheme://host" with an optional port, nothing after.
bool is_origin(std::string_view text) {
  const std::size_t separator = text.find("://");
  // A separator at 0 means there is no scheme, as in "://host".
  if (separator == std::string_view::npos || separator == 0) return false;
  const std::string_view rest = text.substr(separator + 3);
  return !rest.empty() && rest.find_first_of("/?# \t") == std::string_view::npos;
}

}  // namespace

// Writes the form parse_site_decisions reads back; the header starts with "#", so the parser skips
// it.
std::string site_decisions_text(const SiteDecisions& decisions) {
  std::string text(HEADER);
  for (const auto& [origin, decision] : decisions) {
    text += decision == SiteDecision::Allow ? ALLOW : DENY;
    text += ' ';
    text += origin;
    text += '\n';
  }
  return text;
}

ParsedDecisions parse_site_decisions(std::string_view text) {
  ParsedDecisions parsed;
  std::size_t number = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so the number in an error is the line an editor shows.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes all that is left. Adding 1 to npos would give 0, and the
    // loop would never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t space = line.find(' ');
    const auto decision =
        decision_named(line.substr(0, space == std::string_view::npos ? line.size() : space));
    // A bare "deny" has a valid word but an empty origin, so it is reported as naming no origin.
    const std::string_view origin =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const char* reason = !decision            ? "it does not start with \"allow \" or \"deny \""
                         : !is_origin(origin) ? "it names no origin"
                                              : nullptr;
    if (reason) {
      // Only the first bad line is reported; the good lines after it are still read.
      if (!parsed.error) parsed.error = PermissionFileError{number, reason};
      continue;
    }
    // When an origin appears twice, the later line wins.
    parsed.decisions.insert_or_assign(std::string(origin), *decision);
  }
  return parsed;
}

SitePermissions::SitePermissions(std::filesystem::path file,
                                 std::chrono::system_clock::time_point now)
    : file_(std::move(file)) {
  auto read = storage::read_own_file(*file_, MAX_FILE_BYTES);
  if (!read) {
    // A link or folder is not read; the first answer moves it aside.
    problem_ = read.error() + "; its answers are not read.";
    return;
  }
  // Nothing was read and nothing is wrong: the store starts empty, and file_ stays set for the
  // first answer.
  if (!*read) return;
  std::string_view text = (*read)->bytes;
  // What fits, to its last whole line: the rest of a longer file is kept
  // aside with it, unread.
  if ((*read)->cut()) text = text.substr(0, text.rfind('\n') + 1);
  ParsedDecisions parsed = parse_site_decisions(text);
  decisions_ = std::move(parsed.decisions);
  // Being cut goes before a parse error, so a file with both is reported only as too large.
  if ((*read)->cut()) {
    problem_ = file_->string() + " is larger than " + std::to_string(MAX_FILE_BYTES >> 20) +
               " MiB (" + std::to_string((*read)->size) +
               " bytes); only the answers in its first " + std::to_string(MAX_FILE_BYTES >> 20) +
               " MiB count.";
  } else if (parsed.error) {
    problem_ = file_->string() + ", line " + std::to_string(parsed.error->line) +
               ", is damaged: " + parsed.error->reason + ".";
  } else {
    return;
  }
  // set writes back only what decisions_ holds, so a file left in place would lose its unread or
  // damaged lines at the next answer.
  const auto aside = storage::move_aside(*file_, "damaged", now);
  if (!aside) {
    // Kept where it is, and nothing written over it.
    problem_ += " It could not be moved aside (" + aside.error() +
                "), so answers are kept "
                "for this run only.";
    // With no file, set returns before it writes.
    file_.reset();
  } else {
    problem_ += " It is kept as " + aside->string() +
                ((*read)->cut() ? "." : "; its other lines still count.");
  }
}

std::optional<SiteDecision> SitePermissions::decision(std::string_view origin) const {
  const auto found = decisions_.find(origin);
  if (found == decisions_.end()) return std::nullopt;
  return found->second;
}

std::expected<std::optional<std::string>, std::string> SitePermissions::set(
    const std::string& origin, SiteDecision decision) {
  // Memory changes first, so the answer counts in this run whether or not the write succeeds.
  decisions_.insert_or_assign(origin, decision);
  if (!file_) return std::nullopt;
  auto written = storage::replace_file(*file_, site_decisions_text(decisions_),
                                       std::chrono::system_clock::now());
  if (!written) return std::unexpected(written.error());
  // Three outcomes: an error when the write failed, nothing when there is nothing to tell, or a
  // note listing what was moved aside.
  if (written->moved_aside.empty()) return std::nullopt;
  std::string note = "what stood in the way of " + file_->string() + " is kept as";
  for (const auto& aside : written->moved_aside) note += " " + aside.string();
  return note;
}

}  // namespace quillmere::permissions
