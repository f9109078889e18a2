// The user's answers to one kind of permission question, per origin, kept
// in a small text file of the website data so that each origin is asked once.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::permissions {

enum class SiteDecision { Allow, Deny };

// Origin (its serialization, "https://notes.example.com") to decision.
using SiteDecisions = std::map<std::string, SiteDecision, std::less<>>;

struct PermissionFileError {
  // 1-based.
  std::size_t line;
  std::string reason;
};

// The file's text: one "allow ORIGIN" or "deny ORIGIN" a line; blank lines
// and lines starting with "#" say nothing.
std::string site_decisions_text(const SiteDecisions& decisions);

// Every well-formed line's decision, and the first line that is not one.
struct ParsedDecisions {
  SiteDecisions decisions;
  std::optional<PermissionFileError> error;
};
ParsedDecisions parse_site_decisions(std::string_view text);

class SitePermissions {
 public:
  // Kept in memory only.
  SitePermissions() = default;
  // Read from `file`, which need not exist yet. A damaged file is moved
  // aside to "<file>.damaged-<now in UTC>", as damaged stores of the
  // website data are, so that what it held stays for the user; its
  // well-formed lines still count, and problem() says so.
  SitePermissions(std::filesystem::path file, std::chrono::system_clock::time_point now);

  std::optional<SiteDecision> decision(std::string_view origin) const;
  const SiteDecisions& decisions() const { return decisions_; }

  // Records the answer, and writes the file whole (storage::replace_file: a
  // crash leaves the old or the new, and no link is written through). A
  // failed write keeps the answer for this run and says why. A link or
  // folder that stood at the file's names is moved aside, and the sentence
  // returned says where it went.
  std::expected<std::optional<std::string>, std::string> set(const std::string& origin,
                                                             SiteDecision decision);

  // What went wrong reading the file, in a sentence; empty if nothing did.
  const std::string& problem() const { return problem_; }

 private:
  std::optional<std::filesystem::path> file_;
  SiteDecisions decisions_;
  std::string problem_;
};

}  // namespace quillmere::permissions
