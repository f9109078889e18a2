/*
 * Turns the machine's memory into a limit for the web process, and the room left under a limit
 * into the wait before the next check.
 */
#include "process/memory_limit.hpp"

#include <unistd.h>

#include <algorithm>

namespace quillmere::process {
namespace {

constexpr std::uint64_t GIB = 1024 * MIB;
constexpr std::uint64_t FAST_GROWTH_PER_SECOND = GIB;
constexpr std::chrono::milliseconds SOONEST{100};
constexpr std::chrono::milliseconds LATEST{2000};

}  // namespace

std::uint64_t default_web_process_limit(std::uint64_t physical_bytes) {
  // 4 GiB gives 2 GiB; 16 GiB is cut to 3 GiB; an unknown size, passed as 0, gives 1 GiB.
  return std::clamp(physical_bytes / 2, GIB, 3 * GIB);
}

std::uint64_t physical_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  return pages > 0 && page_size > 0 ? static_cast<std::uint64_t>(pages) * page_size : 0;
}

std::chrono::milliseconds next_look_after(std::uint64_t resident, std::uint64_t limit,
                                          std::uint64_t growth_per_second) {
  // At or over the limit the unsigned difference would wrap, so it counts as 0 and the wait
  // becomes SOONEST.
  const std::uint64_t headroom = resident < limit ? limit - resident : 0;
  const std::uint64_t growth = std::max(growth_per_second, FAST_GROWTH_PER_SECOND);
  // With 512 MiB left and slow growth: 500 ms.
  const auto until_limit = std::chrono::milliseconds(headroom * 1000 / growth);
  return std::clamp(until_limit, SOONEST, LATEST);
}

}  // namespace quillmere::process
