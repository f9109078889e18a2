/*
 * Reads the resident memory of a live process through an object opened for its pid, and checks
 * that the reading grows with use and stops once the process ends.
 */
#include "process/resident_size.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "process/memory_limit.hpp"

namespace quillmere::process {
namespace {

TEST(ResidentSize, GrowsWithTouchedMemory) {
  const auto own = ResidentSize::open(getpid());
  ASSERT_TRUE(own);
  const auto before = own->bytes();
  ASSERT_TRUE(before);
  std::vector<char> block(64 * MIB);
  // One write in each 4096 bytes touches the pages; the check below leaves 4 MiB of slack.
  for (std::size_t i = 0; i < block.size(); i += 4096) block[i] = 1;
  const auto after = own->bytes();
  ASSERT_TRUE(after);
  EXPECT_GE(*after, *before + 60 * MIB);
}

TEST(ResidentSize, NothingOnceTheProcessHasEnded) {
  const pid_t child = fork();
  if (child == 0) {
    // The child must still be alive when it is opened and first measured, so it sleeps until
    // killed.
    pause();
    _exit(0);
  }
  auto size = ResidentSize::open(child);
  ASSERT_TRUE(size);
  EXPECT_TRUE(size->bytes());
  kill(child, SIGKILL);
  // Ended but not reaped: a zombie holds no memory.
  siginfo_t info{};
  // WNOWAIT waits for the end but leaves the zombie in place; the waitpid further down then
  // removes it.
  waitid(P_PID, child, &info, WEXITED | WNOWAIT);
  EXPECT_FALSE(size->bytes());
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(size->bytes());
  EXPECT_FALSE(ResidentSize::open(child));
  // Moved, the descriptor goes with it.
  const ResidentSize moved = std::move(*size);
  EXPECT_EQ(moved.pid(), child);
  EXPECT_FALSE(moved.bytes());
}

}  // namespace
}  // namespace quillmere::process
