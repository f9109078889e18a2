// The user's answers to pages that ask to show notifications: each origin
// is asked once, and the answer is kept in the website data for the next
// run, or for this run only where the engine keeps its data in memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "permissions/site_permissions.hpp"

namespace quillmere::permissions {

// The file in the website-data folder that keeps the answers.
inline constexpr std::string_view NOTIFICATION_PERMISSIONS_FILE = "notification-permissions";

// What the user did with the question (permission_question's Notifications).
enum class QuestionAnswer {
  Allowed,
  Denied,
  // Escape, or a dialog gone with its window: nothing is decided, and the
  // page may ask again.
  Unanswered,
};

class NotificationAnswers {
 public:
  // Kept in memory until keep_in says where.
  NotificationAnswers() = default;

  // From now on the answers are those kept in `data_folder` (read now; a
  // problem reading them is one line on standard error), or, with none,
  // kept in memory only, starting empty. Said each time the engine is given
  // its folders, before any page asks.
  void keep_in(const std::optional<std::filesystem::path>& data_folder,
               std::chrono::system_clock::time_point now);

  std::optional<SiteDecision> decision(std::string_view origin) const;
  const SiteDecisions& decisions() const { return kept_.decisions(); }

  // The user's answer to the question `origin` asked; a page without an
  // origin is answered, but nothing is kept. What went wrong keeping it is
  // one line on standard error.
  void answered(const std::optional<std::string>& origin, QuestionAnswer answer);

 private:
  SitePermissions kept_;
};

}  // namespace quillmere::permissions
