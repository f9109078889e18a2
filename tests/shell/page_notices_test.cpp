#include "shell/page_notices.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::shell {
namespace {

using std::chrono::milliseconds;

std::string repeated(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(PageNotice, TextsAreCutToWhatADesktopShowsAndTheBodyNamesTheSite) {
  const auto notice = page_notice("127.0.0.1:41103", "Reminder", "Buy milk");
  EXPECT_EQ(notice.title, "Reminder");
  EXPECT_EQ(notice.body, "127.0.0.1:41103\nBuy milk");
  EXPECT_EQ(page_notice("a.example", "Ping", "").body, "a.example");
  EXPECT_EQ(page_notice(std::nullopt, "Ping", "x").body, "x");

  // A megabyte each, in characters of one to four bytes: cut at characters, never inside one.
  for (const std::string_view piece : {"a", "é", "€", "😀"}) {
    SCOPED_TRACE(std::string(piece));
    const std::string huge = repeated(piece, 1 << 20);
    const auto cut = page_notice("a.example", huge, huge);
    EXPECT_EQ(cut.title, repeated(piece, MAX_NOTICE_TITLE_CHARACTERS) + "…");
    EXPECT_EQ(cut.body, "a.example\n" + repeated(piece, MAX_NOTICE_BODY_CHARACTERS) + "…");
  }
  const std::string exact = repeated("b", MAX_NOTICE_TITLE_CHARACTERS);
  EXPECT_EQ(page_notice(std::nullopt, exact, "").title, exact);
  // Markup stays as written: it is plain text to whoever shows it.
  EXPECT_EQ(page_notice(std::nullopt, "<b>x</b>", "<a href=\"file:///etc/passwd\">y</a>").body,
            "<a href=\"file:///etc/passwd\">y</a>");
}

TEST(NoticeRate, AFewASecondPerSiteTheFirstDroppedSaysSo) {
  NoticeRate rate;
  const auto t0 = NoticeRate::Clock::now();
  for (std::size_t i = 0; i < NoticeRate::MAX_PER_PERIOD; ++i) {
    EXPECT_EQ(rate.next("https://a.example", t0 + milliseconds(i)), NoticeTurn::Show);
  }
  EXPECT_EQ(rate.next("https://a.example", t0 + milliseconds(10)), NoticeTurn::DropAndSay);
  EXPECT_EQ(rate.next("https://a.example", t0 + milliseconds(20)), NoticeTurn::Drop);
  // Another site has its own bound.
  EXPECT_EQ(rate.next("https://b.example", t0 + milliseconds(20)), NoticeTurn::Show);
  // A second after the first, one more may show; the next run of drops says so again.
  EXPECT_EQ(rate.next("https://a.example", t0 + NoticeRate::PERIOD), NoticeTurn::Show);
  EXPECT_EQ(rate.next("https://a.example", t0 + NoticeRate::PERIOD), NoticeTurn::DropAndSay);

  // 1,000 in 8 s: at most 3 a second reach the desktop.
  NoticeRate flood;
  int shown = 0;
  for (int i = 0; i < 1000; ++i) {
    shown += flood.next("https://c.example", t0 + milliseconds(8 * i)) == NoticeTurn::Show;
  }
  EXPECT_EQ(shown, 24);
  EXPECT_EQ(dropped_notices_line("https://c.example"),
            "notifications from https://c.example dropped: more than 3 a second");
}

}  // namespace
}  // namespace quillmere::shell
