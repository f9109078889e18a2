/*
 * Reads a process's resident size from its statm file, which is opened once and kept open. The
 * object owns the descriptor: a move hands it over and leaves -1 behind, so that it is closed
 * exactly once.
 */
#include "process/resident_size.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace quillmere::process {

std::optional<ResidentSize> ResidentSize::open(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/statm";
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  return ResidentSize(pid, descriptor);
}

ResidentSize::ResidentSize(ResidentSize&& other) noexcept
    : pid_(other.pid_), descriptor_(std::exchange(other.descriptor_, -1)) {}

ResidentSize& ResidentSize::operator=(ResidentSize&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    pid_ = other.pid_;
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

ResidentSize::~ResidentSize() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<std::uint64_t> ResidentSize::bytes() const {
  // "size resident shared text lib data dt", in pages (proc(5)).
  std::array<char, 128> text{};
  // Reading at offset 0 leaves the file position alone, so every call gets current figures from
  // the start of the same descriptor.
  const ssize_t length = ::pread(descriptor_, text.data(), text.size() - 1, 0);
  if (length <= 0) return std::nullopt;
  const char* const begin = text.data();
  const char* const end = begin + length;
  const char* const field = std::find(begin, end, ' ');
  std::uint64_t pages = 0;
  // The second field follows the first space: "5000 1200 300" gives 1200 pages, which at 4096
  // bytes each is 4915200 bytes. Zero pages means that the process holds no memory any more, and
  // counts as no reading.
  if (field == end || std::from_chars(field + 1, end, pages).ec != std::errc{} || pages == 0) {
    return std::nullopt;
  }
  static const auto page_size = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  return pages * page_size;
}

}  // namespace quillmere::process
