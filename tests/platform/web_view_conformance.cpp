// web_view.hpp: what reaches the message sink of what a page posts.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "conformance.hpp"
#include "page.hpp"

namespace quillmere::platform::conformance {
namespace {

// Posted after all the others, it tells the sink that the earlier ones have had their turn. No row
// of DELIVERIES may deliver this same text, or the comparison would start early.
const std::u16string LAST_POST = u"last";

struct Delivery {
  PagePost posted;
  // What the sink gets; none when the message never reaches it.
  std::optional<std::string> delivered;
};

// Seven of the nine rows are delivered. The strings with a zero inside get an explicit length,
// since a plain literal would end at the zero. A surrogate pair becomes one four-byte UTF-8
// character, while a surrogate without its partner becomes U+FFFD, the bytes EF BF BD.
const std::vector<Delivery> DELIVERIES = {
    {u"drag_window", "drag_window"},
    {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {std::u16string(MAX_PAGE_MESSAGE_LENGTH, u'x'), std::string(MAX_PAGE_MESSAGE_LENGTH, 'x')},
    // One line on standard error says it was dropped.
    {std::u16string(MAX_PAGE_MESSAGE_LENGTH + 1, u'y'), std::nullopt},
    {u"\xD83D\xDE00 pair", "\xF0\x9F\x98\x80 pair"},
    {u"high \xD800 alone", "high \xEF\xBF\xBD alone"},
    {u"\xDC00 low first", "\xEF\xBF\xBD low first"},
    {u"ends high \xDBFF", "ends high \xEF\xBF\xBD"},
    {std::nullopt, std::nullopt},
};

[[noreturn]] void run_the_sink_gets_each_string_as_promised() {
  EventLoop loop = new_loop();
  WebEngine engine = new_engine(loop);
  NativeWindow window = new_window(loop);
  std::vector<PagePost> posts;
  std::vector<std::string> expected;
  for (const Delivery& delivery : DELIVERIES) {
    posts.push_back(delivery.posted);
    // Undelivered rows leave no gap in the expected list, so a message that should have been
    // dropped shifts those after it and shows as a difference.
    if (delivery.delivered) expected.push_back(*delivery.delivered);
  }
  posts.emplace_back(LAST_POST);
  const std::thread::id main_thread = std::this_thread::get_id();
  std::vector<std::string> received;
  auto sink = [&](std::string message) {
    if (std::this_thread::get_id() != main_thread) note("off the main thread");
    if (message != "last") {
      received.push_back(std::move(message));
      return;
    }
    // Running to the longer of the two lists also reports a missing or surplus message. The two
    // bounds checks come first, so that neither list is read past its end.
    for (std::size_t i = 0; i < std::max(received.size(), expected.size()); ++i) {
      if (i >= received.size() || i >= expected.size() || received[i] != expected[i]) {
        note("message " + std::to_string(i) + " differs");
      }
    }
    note(std::to_string(received.size()) + " delivered");
    // The redraw is what ends the loop, so the test exits only after the last post has arrived and
    // been compared.
    window.request_redraw();
  };
  WebView view = create_view_whose_page_posts(engine, window, posts, std::move(sink));
  window.show();
  loop.run([](Event event, LoopControl& control) {
    if (event_name(event) == "redraw") control = Exit{0};
  });
}

TEST(WebViewDeathTest, TheSinkGetsEachStringAsPromised) {
  EXPECT_EXIT(run_the_sink_gets_each_string_as_promised(), testing::ExitedWithCode(0),
              "page message dropped: 16385 UTF-16 code units, over the limit of 16384\n"
              ".*record: 7 delivered\n");
}

}  // namespace
}  // namespace quillmere::platform::conformance
