/*
 * Checks two calculations with plain numbers and no real process: the memory limit for a web
 * process, and the wait before its size is looked at again.
 */
#include "process/memory_limit.hpp"

#include <gtest/gtest.h>

namespace quillmere::process {
namespace {

using std::chrono::milliseconds;

constexpr std::uint64_t GIB = 1024 * MIB;

// Half of 1 GiB is raised to 1 GiB and half of 24 GiB is cut to 3 GiB; a physical size of 0 also
// gets the lower bound.
TEST(MemoryLimit, HalfThePhysicalMemoryBetweenOneAndThreeGiB) {
  const struct {
    std::uint64_t physical;
    std::uint64_t limit;
  } cases[] = {
      {0, GIB}, {GIB, GIB}, {3 * GIB, 3 * GIB / 2}, {4 * GIB, 2 * GIB}, {24 * GIB, 3 * GIB},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(default_web_process_limit(c.physical), c.limit) << c.physical;
  }
}

TEST(MemoryLimit, LooksAgainBeforeAFastPageCanReachTheLimit) {
  // The wait is headroom divided by growth, taken as at least 1 GiB a second, and kept within 100
  // to 2000 ms. With 140 MiB left, 140 * 1000 / 1024 rounds down to 136 ms.
  const struct {
    const char* name;
    std::uint64_t resident;
    std::uint64_t limit;
    std::uint64_t growth;
    milliseconds next;
  } cases[] = {
      {"an idle page far below the limit", 250 * MIB, 3 * GIB, 0, milliseconds(2000)},
      {"a gigabyte a second from here needs 1.5 s", 1 * GIB, 2560 * MIB, 0, milliseconds(1500)},
      {"headroom a gigabyte a second uses in 140 ms", 160 * MIB, 300 * MIB, 0, milliseconds(136)},
      {"a page growing faster than that", 1 * GIB, 2 * GIB, 4 * GIB, milliseconds(250)},
      {"at the limit", 300 * MIB, 300 * MIB, 0, milliseconds(100)},
      {"past the limit", 400 * MIB, 300 * MIB, 0, milliseconds(100)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next_look_after(c.resident, c.limit, c.growth), c.next) << c.name;
  }
}

}  // namespace
}  // namespace quillmere::process
