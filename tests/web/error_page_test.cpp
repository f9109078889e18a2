/*
 * Builds error pages with error_page_html and searches the returned HTML as plain text. One test
 * passes ordinary values and looks for each in its element; the other passes markup and slot
 * syntax and looks for them escaped or unchanged.
 */
#include "web/error_page.hpp"

#include <gtest/gtest.h>

namespace quillmere::web {
namespace {

TEST(ErrorPage, FillsEverySlotOnce) {
  const std::string html = error_page_html({.product = "Quillmere",
                                            .headline = "This page cannot be reached",
                                            .subject = "http://127.0.0.1:9/notes",
                                            .reason = "Nothing answered.",
                                            .action = "Retry"});
  // Proves that no slot was left unfilled, which holds only because none of these values contains
  // the braces itself.
  EXPECT_EQ(html.find("{{"), std::string::npos);
  EXPECT_NE(html.find("<title>Quillmere</title>"), std::string::npos);
  EXPECT_NE(html.find("<h2>This page cannot be reached</h2>"), std::string::npos);
  EXPECT_NE(html.find(">http://127.0.0.1:9/notes</p>"), std::string::npos);
  EXPECT_NE(html.find(">Nothing answered.</p>"), std::string::npos);
  EXPECT_NE(html.find(">Retry</button>"), std::string::npos);
  // Untranslated, the page says it is English, and its own button too.
  EXPECT_NE(html.find("<html lang=\"en\" dir=\"ltr\">"), std::string::npos);
  EXPECT_NE(html.find(" hidden>Back</button>"), std::string::npos);
}

TEST(ErrorPage, ValuesStayTextEvenWhenTheyLookLikeMarkupOrSlots) {
  const std::string html =
      error_page_html({.product = "A&B",
                       .headline = "{{reason}}",
                       .subject = "http://x.test/?q=</p><script>alert(1)</script>",
                       .reason = "it said \"no\" & 'never'",
                       .action = "<b>Retry</b>"});
  // The raw tag must be gone and its escaped form present; either check alone would miss a subject
  // that was dropped or inserted twice.
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_NE(html.find("&lt;/p&gt;&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  // A value is not searched for slots again: a second pass over the filled page would put the
  // reason's text in this heading.
  EXPECT_NE(html.find("<h2>{{reason}}</h2>"), std::string::npos);
  EXPECT_NE(html.find("it said &quot;no&quot; &amp; &#39;never&#39;"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;Retry&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(html.find("<h1>A&amp;B</h1>"), std::string::npos);
}

}  // namespace
}  // namespace quillmere::web
