/*
 * Shapes a page's notification for the desktop and limits how often each origin may show one.
 * page_notice depends on its arguments alone, while NoticeRate remembers recent show times for
 * each origin.
 */
#include "shell/page_notices.hpp"

#include <utility>

#include "text/utf8_lead.hpp"

namespace quillmere::shell {

namespace {

// `text` up to `most` characters, with "…" in place of the rest. A byte that
// starts no character counts as one.
std::string cut(std::string_view text, std::size_t most) {
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size(); ++characters) {
    if (characters == most) return std::string(text.substr(0, at)) + "…";
    const auto lead = text::utf8_lead(static_cast<unsigned char>(text[at]));
    // A sequence cut short at the end can carry `at` past the size; the loop then stops and the
    // text is returned whole.
    at += 1 + (lead ? lead->continuation_bytes : 0);
  }
  return std::string(text);
}

}  // namespace

PageNotice page_notice(const std::optional<std::string>& host, std::string_view title,
                       std::string_view body) {
  std::string shown_body = cut(body, MAX_NOTICE_BODY_CHARACTERS);
  // The host is added after the cut, so it takes none of the body's 300 characters.
  if (host) shown_body = shown_body.empty() ? *host : *host + "\n" + shown_body;
  return {cut(title, MAX_NOTICE_TITLE_CHARACTERS), std::move(shown_body)};
}

std::string dropped_notices_line(const std::string& origin) {
  return "notifications from " + origin + " dropped: more than " +
         std::to_string(NoticeRate::MAX_PER_PERIOD) + " a second";
}

NoticeTurn NoticeRate::next(const std::string& origin, Clock::time_point now) {
  Site& site = sites_[origin];
  while (!site.shown.empty() && now - site.shown.front() >= PERIOD) site.shown.pop_front();
  if (site.shown.size() < MAX_PER_PERIOD) {
    // Only shown notices are recorded, so dropped ones never lengthen the wait.
    site.shown.push_back(now);
    site.dropping = false;
    return NoticeTurn::Show;
  }
  return std::exchange(site.dropping, true) ? NoticeTurn::Drop : NoticeTurn::DropAndSay;
}

}  // namespace quillmere::shell
