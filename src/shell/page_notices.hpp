// What a page's notification becomes on the desktop, and how many a site
// may show: as browsers do, a few a second, with the site named and the
// texts cut to what a desktop shows.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::shell {

inline constexpr std::size_t MAX_NOTICE_TITLE_CHARACTERS = 80;
inline constexpr std::size_t MAX_NOTICE_BODY_CHARACTERS = 300;

// Plain text, never markup.
struct PageNotice {
  std::string title;
  std::string body;
};

// The notice for a notification `title` and `body` (UTF-8) from the site at
// `host`: each cut with "…" after its most characters, and the body's first
// line naming the host, so that no page speaks as another program.
PageNotice page_notice(const std::optional<std::string>& host, std::string_view title,
                       std::string_view body);

enum class NoticeTurn {
  Show,
  // Dropped, with one line on standard error for the first of a run.
  DropAndSay,
  Drop,
};

// The line on standard error for the first notification of a run dropped
// from `origin`.
std::string dropped_notices_line(const std::string& origin);

class NoticeRate {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t MAX_PER_PERIOD = 3;
  static constexpr Clock::duration PERIOD = std::chrono::seconds(1);

  // One more notification from `origin` at `now`.
  NoticeTurn next(const std::string& origin, Clock::time_point now);

 private:
  struct Site {
    // When the shown ones of the last PERIOD were shown, oldest first.
    std::deque<Clock::time_point> shown;
    bool dropping = false;
  };
  std::map<std::string, Site> sites_;
};

}  // namespace quillmere::shell
