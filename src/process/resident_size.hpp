// A process's resident size, cheap enough to read several times a second.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace quillmere::process {

// One process's resident size, as the system keeps it: each read is one
// system call that walks none of the process's mappings. It names that
// process alone: once it has ended, reads fail even should a new process
// take its id. (Linux: /proc/PID/statm opened once, linux/resident_size.cpp.)
class ResidentSize {
 public:
  // Nothing when the process has ended or cannot be read.
  static std::optional<ResidentSize> open(pid_t pid);

  ResidentSize(ResidentSize&& other) noexcept;
  ResidentSize& operator=(ResidentSize&& other) noexcept;
  ResidentSize(const ResidentSize&) = delete;
  ResidentSize& operator=(const ResidentSize&) = delete;
  ~ResidentSize();

  pid_t pid() const { return pid_; }
  // The resident size in bytes now, or nothing once the process has ended
  // (a process that has exited but is not yet reaped holds no memory).
  std::optional<std::uint64_t> bytes() const;

 private:
  ResidentSize(pid_t pid, int descriptor) : pid_(pid), descriptor_(descriptor) {}

  pid_t pid_;
  // What the system reads the size through; -1 for nothing to release.
  int descriptor_;
};

}  // namespace quillmere::process
