#include "app/startup.hpp"

#include <gtest/gtest.h>

namespace quillmere::app {
namespace {

// The configuration step comes before the event loop, so this needs no display.
TEST(StartUpDeathTest, BrokenDocumentStopsWith101AndTheFatalReport) {
  EXPECT_EXIT(
      static_cast<void>(start_up("{\"app\": {\"windows\": [{\"Width\": 1}]}}", StartupOptions{})),
      testing::ExitedWithCode(101),
      "^fatal: failed to parse windows config: Error\\(\"unknown key `Width` in a "
      "window entry\", line: 1, column: 23\\)\n$");
}

}  // namespace
}  // namespace quillmere::app
