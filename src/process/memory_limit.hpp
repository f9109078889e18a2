// How much memory the web process may hold, and how often that is checked.
#pragma once

#include <chrono>
#include <cstdint>

namespace quillmere::process {

inline constexpr std::uint64_t MIB = std::uint64_t{1} << 20;

// Half the machine's physical memory, at least 1 GiB and at most 3 GiB: far
// above what a busy web application holds (a few hundred MiB), and reached
// while the other half still keeps the desktop running, before the kernel's
// out-of-memory killer picks a victim. 3 GiB is the engine's own ceiling.
std::uint64_t default_web_process_limit(std::uint64_t physical_bytes);

// The machine's physical memory in bytes.
std::uint64_t physical_memory_bytes();

// When to look again at a process that holds `resident` bytes under `limit`
// and grew by `growth_per_second` since the last look: no later than it
// could reach the limit, growing at that rate or at 1 GiB a second,
// whichever is faster; but within 2 s, and no more often than ten times a
// second. Each look wakes the program, which costs idle CPU; a page far
// below the limit is stopped at most 2 s after it crossed it, however fast
// it grew.
std::chrono::milliseconds next_look_after(std::uint64_t resident, std::uint64_t limit,
                                          std::uint64_t growth_per_second);

}  // namespace quillmere::process
