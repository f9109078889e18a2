/*
 * Keeps allow and deny answers in a map that is loaded from a text file once, at construction, and
 * written back whole on each new answer. Lookups read only the map. The parser skips lines it
 * cannot use and reports the first of them, upon which the constructor renames the file out of the
 * way. An object without a file path, whether made so or left so by a failed rename, works from
 * memory alone.
 */
#include "permissions/site_permissions.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "storage/damaged_stores.hpp"

namespace quillmere::permissions {

namespace {

constexpr std::string_view ALLOW = "allow";
constexpr std::string_view DENY = "deny";
constexpr std::string_view HEADER =
    "# Written by the program: one \"allow ORIGIN\" or \"deny ORIGIN\" a line.\n";

std::optional<SiteDecision> decision_named(std::string_view word) {
  if (word == ALLOW) return SiteDecision::Allow;
  if (word == DENY) return SiteDecision::Deny;
  return std::nullopt;
}

// A serialized origin: "scheme://host" with an optional port, nothing after.
bool is_origin(std::string_view text) {
  const std::size_t separator = text.find("://");
  if (separator == std::string_view::npos || separator == 0) return false;
  const std::string_view rest = text.substr(separator + 3);
  return !rest.empty() && rest.find_first_of("/?# \t") == std::string_view::npos;
}

std::string errno_text(const std::string& what, int error_number) {
  return what + ": " + std::strerror(error_number);
}

std::expected<void, std::string> write_whole(const std::filesystem::path& file,
                                             const std::string& text) {
  // A sibling of the target, so that the rename stays within one directory.
  std::filesystem::path fresh = file;
  fresh += ".new";
  // O_TRUNC clears what an interrupted run may have left under this name; a newly created file is
  // for its owner alone.
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected(errno_text("cannot write " + fresh.string(), errno));
  std::size_t written = 0;
  // write may take only part of the text, so each round goes on from the bytes already accepted.
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close and unlink can overwrite errno.
      const int error_number = errno;
      close(fd);
      unlink(fresh.c_str());
      return std::unexpected(errno_text("cannot write " + fresh.string(), error_number));
    }
    written += static_cast<std::size_t>(n);
  }
  // On disk before the rename, or a crash could leave an empty file in its place.
  if (fsync(fd) != 0 || close(fd) != 0) {
    const int error_number = errno;
    unlink(fresh.c_str());
    return std::unexpected(errno_text("cannot write " + fresh.string(), error_number));
  }
  if (rename(fresh.c_str(), file.c_str()) != 0) {
    const int error_number = errno;
    unlink(fresh.c_str());
    return std::unexpected(errno_text("cannot replace " + file.string(), error_number));
  }
  return {};
}

}  // namespace

std::string site_decisions_text(const SiteDecisions& decisions) {
  // The map is ordered by origin, so equal decisions give the same text whatever order they were
  // made in.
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
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes the rest of the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t space = line.find(' ');
    const auto decision =
        decision_named(line.substr(0, space == std::string_view::npos ? line.size() : space));
    const std::string_view origin =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const char* reason = !decision            ? "it does not start with \"allow \" or \"deny \""
                         : !is_origin(origin) ? "it names no origin"
                                              : nullptr;
    if (reason) {
      // Only the first bad line is kept for the report; parsing goes on, so later good lines still
      // count.
      if (!parsed.error) parsed.error = PermissionFileError{number, reason};
      continue;
    }
    // When an origin is listed twice, the later line wins.
    parsed.decisions.insert_or_assign(std::string(origin), *decision);
  }
  return parsed;
}

SitePermissions::SitePermissions(std::filesystem::path file,
                                 std::chrono::system_clock::time_point now)
    : file_(std::move(file)) {
  std::ifstream in(*file_, std::ios::binary);
  if (!in) {
    std::error_code error;
    // A file that does not exist is no problem: the object starts empty and the first answer
    // creates it.
    if (std::filesystem::exists(*file_, error)) problem_ = "cannot read " + file_->string();
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ParsedDecisions parsed = parse_site_decisions(text.str());
  // Taken over before the error check, so a damaged file's good lines are in force too.
  decisions_ = std::move(parsed.decisions);
  if (!parsed.error) return;
  problem_ = file_->string() + ", line " + std::to_string(parsed.error->line) +
             ", is damaged: " + parsed.error->reason + ".";
  std::filesystem::path aside = *file_;
  aside += ".damaged-" + storage::utc_stamp(now);
  std::error_code error;
  std::filesystem::rename(*file_, aside, error);
  if (error) {
    // Kept where it is, and nothing written over it.
    problem_ += " It could not be moved aside (" + error.message() +
                "), so answers are kept "
                "for this run only.";
    // Without a path, set() skips the write, which leaves the damaged file untouched.
    file_.reset();
  } else {
    problem_ += " It is kept as " + aside.string() + "; its other lines still count.";
  }
}

std::optional<SiteDecision> SitePermissions::decision(std::string_view origin) const {
  // The map's std::less<> lets it search by string_view without building a string.
  const auto found = decisions_.find(origin);
  if (found == decisions_.end()) return std::nullopt;
  return found->second;
}

std::expected<void, std::string> SitePermissions::set(const std::string& origin,
                                                      SiteDecision decision) {
  // The map changes before the write, so decision() gives the new answer even when this returns an
  // error.
  decisions_.insert_or_assign(origin, decision);
  // Memory-only use counts as success, not as a failed write.
  if (!file_) return {};
  return write_whole(*file_, site_decisions_text(decisions_));
}

}  // namespace quillmere::permissions
