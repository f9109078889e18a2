/*
 * Passes notification answers on to a SitePermissions and logs what goes wrong with keeping them.
 * keep_in picks the store, and decision and answered then work on whichever one is current.
 */
#include "permissions/notification_answers.hpp"

#include "log/log.hpp"

namespace quillmere::permissions {

void NotificationAnswers::keep_in(const std::optional<std::filesystem::path>& data_folder,
                                  std::chrono::system_clock::time_point now) {
  // The whole store is replaced, so answers held in memory until now are dropped, not merged into
  // the file's.
  kept_ = data_folder ? SitePermissions(*data_folder / NOTIFICATION_PERMISSIONS_FILE, now)
                      : SitePermissions();
  if (!kept_.problem().empty()) log::note("notification permissions: " + kept_.problem());
}

std::optional<SiteDecision> NotificationAnswers::decision(std::string_view origin) const {
  return kept_.decision(origin);
}

void NotificationAnswers::answered(const std::optional<std::string>& origin,
                                   QuestionAnswer answer) {
  if (!origin || answer == QuestionAnswer::Unanswered) return;
  const auto written = kept_.set(
      *origin, answer == QuestionAnswer::Allowed ? SiteDecision::Allow : SiteDecision::Deny);
  // set changes its memory before it writes, so a failed write still leaves the answer in force
  // for this run.
  if (!written) {
    log::note("notification permissions: " + written.error() +
              "; the answer holds until the program ends");
  } else if (*written) {
    // The write succeeded but came with a note on files moved out of its way.
    log::note("notification permissions: " + **written);
  }
}

}  // namespace quillmere::permissions
