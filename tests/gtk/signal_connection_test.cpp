#include "platform/gtk/glib/signal_connection.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace quillmere::platform::gtk {
namespace {

void count(GSimpleAction*, GVariant*, gpointer calls) { ++*static_cast<int*>(calls); }

void activate(gpointer action) { g_action_activate(G_ACTION(action), nullptr); }

class SignalConnectionTest : public testing::Test {
 protected:
  void SetUp() override { object = g_simple_action_new("counted", nullptr); }
  void TearDown() override {
    if (object) g_object_unref(object);
  }
  SignalConnection connect() {
    return SignalConnection(object, "activate", G_CALLBACK(count), &calls);
  }

  gpointer object = nullptr;
  int calls = 0;
};

TEST_F(SignalConnectionTest, HandlerRunsWhileTheConnectionLives) {
  {
    const SignalConnection connection = connect();
    activate(object);
    EXPECT_EQ(calls, 1);
  }
  activate(object);
  EXPECT_EQ(calls, 1);
}

TEST_F(SignalConnectionTest, MovedConnectionKeepsTheHandler) {
  std::optional<SignalConnection> moved;
  {
    SignalConnection connection = connect();
    moved.emplace(std::move(connection));
  }
  activate(object);
  EXPECT_EQ(calls, 1);
  moved.reset();
  activate(object);
  EXPECT_EQ(calls, 1);
}

TEST_F(SignalConnectionTest, AssigningDisconnectsTheOldHandler) {
  int other_calls = 0;
  SignalConnection connection = connect();
  connection = SignalConnection(object, "activate", G_CALLBACK(count), &other_calls);
  activate(object);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other_calls, 1);
}

TEST_F(SignalConnectionTest, InstanceGoneFirstIsNoError) {
  const SignalConnection connection = connect();
  g_object_unref(std::exchange(object, nullptr));
}

}  // namespace
}  // namespace quillmere::platform::gtk
