#include "platform/gtk/glib/c_callback.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quillmere::platform::gtk {
namespace {

TEST(GuardCCallback, PassesTheResultThrough) {
  EXPECT_EQ(guard_c_callback("a callback", [] { return 7; }), 7);
}

TEST(GuardCCallbackDeathTest, AnEscapingExceptionStopsWithAReport) {
  EXPECT_DEATH(guard_c_callback("the close request", [] { throw std::runtime_error("no memory"); }),
               "^fatal: exception in the close request: no memory\n$");
  EXPECT_DEATH(guard_c_callback("a page message", [] { throw 3; }),
               "^fatal: exception in a page message: not a std::exception\n$");
}

}  // namespace
}  // namespace quillmere::platform::gtk
