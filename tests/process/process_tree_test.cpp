#include "process/process_tree.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace quillmere::process {
namespace {

// A shell that waits for a sleep it started: a child and a grandchild.
class ShellWithSleep : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"sh", "-c", "sleep 60 & wait", nullptr};
    ASSERT_EQ(posix_spawn(&shell_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ),
              0);
    for (int attempt = 0; attempt < 500 && sleep_.empty(); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      sleep_ = descendants_running(getpid(), "sleep");
    }
    ASSERT_EQ(sleep_.size(), 1u);
  }
  void TearDown() override {
    for (pid_t pid : sleep_) kill(pid, SIGKILL);
    kill(shell_, SIGKILL);
    waitpid(shell_, nullptr, 0);
  }

  static pid_t parent_of(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    return std::stoi(text.substr(text.rfind(')') + 4));
  }

  pid_t shell_ = 0;
  std::vector<pid_t> sleep_;
};

TEST_F(ShellWithSleep, FindsChildrenAndGrandchildrenByProgram) {
  EXPECT_EQ(parent_of(sleep_.front()), shell_);
  // A match is not searched further: the shell's own sleep is not listed under it.
  EXPECT_EQ(descendants_running(getpid(), "sh"), std::vector<pid_t>{shell_});
  EXPECT_TRUE(descendants_running(getpid(), "WebKitWebProcess").empty());
  // Only the tree below the root counts.
  EXPECT_TRUE(descendants_running(sleep_.front(), "sleep").empty());
}

TEST(ProcessTree, AnEndedRootHasNone) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(descendants_running(child, "sleep").empty());
}

}  // namespace
}  // namespace quillmere::process
