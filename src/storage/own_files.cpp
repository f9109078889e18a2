/*
 * Reads, replaces and sets aside files through folder and file descriptors, reporting failures as
 * text. An OwnFolder holds one open folder descriptor, and its methods look names up from there.
 * The free functions replace_file and move_aside open such a folder for the parent path and pass
 * on the last component; read_own_file needs none and works on its own descriptor. Whatever stands
 * in the way of a write takes one route: free_name picks a name, then rename_to_free makes the
 * move and still refuses if that name has been taken meanwhile.
 */
#include "storage/own_files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace quillmere::storage {

namespace fs = std::filesystem;

namespace {

// What stood at a name a file is written to, as replace_file names it aside.
constexpr std::string_view IN_THE_WAY = "in-the-way";
// The name is fixed, so what an interrupted write leaves behind stands exactly where the next
// replace looks before it writes.
constexpr std::string_view NEW_SUFFIX = ".new";

std::string text(std::string_view name) { return std::string(name); }

// The error number is passed in rather than read from errno here, because cleanup such as close or
// unlinkat may have changed errno by then.
std::string failure(const std::string& what, const fs::path& path, int error_number) {
  return what + " " + path.string() + ": " + std::strerror(error_number);
}

// Never replaces what stands at `to`, where the system can promise it.
int rename_no_replace(int folder, const char* from, const char* to) {
#if defined(__linux__)
  // With this flag the kernel checks and renames in one step, so nothing can take the name in
  // between.
  if (renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return 0;
  // File systems without the flag: check, then rename.
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  struct stat standing;
  if (fstatat(folder, to, &standing, AT_SYMLINK_NOFOLLOW) == 0) {
    // fstatat succeeded, so errno says nothing useful; EEXIST is set by hand so that callers get
    // the same reason as from renameat2.
    errno = EEXIST;
    return -1;
  }
  // Only ENOENT shows that the name is free. After any other error it is unknown what stands
  // there, so no rename is tried.
  if (errno != ENOENT) return -1;
  return renameat(folder, from, folder, to);
}

// write may accept only part of what it is given: if it takes 4 of 10 bytes, the loop goes on with
// the other 6. On false, errno is still that of the failed write; empty contents succeed without a
// call.
bool write_all(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t n = write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A bare name such as "notes.txt" has an empty parent path, which cannot be opened; "." stands for
// the same folder.
fs::path folder_of(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}  // namespace

// The stamp counts whole seconds, so two moves within one second get the same text; free_name
// tells them apart by number. The buffer is sized from a sample, which includes the terminating
// null: 17 bytes for 16 characters.
std::string utc_stamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[sizeof "20261221T120000Z"];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

std::expected<OwnFolder, std::string> OwnFolder::open(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // Kept before lstat, which may overwrite errno; lstat only serves to choose the wording.
    const int error_number = errno;
    // O_NOFOLLOW's refusal reads "Too many levels of symbolic links", or
    // "Not a directory" with O_DIRECTORY.
    struct stat standing;
    if (lstat(folder.c_str(), &standing) == 0 && S_ISLNK(standing.st_mode)) {
      return std::unexpected(folder.string() + " is a link, not a folder");
    }
    return std::unexpected(failure("cannot open", folder, error_number));
  }
  return OwnFolder(folder, fd);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
OwnFolder::OwnFolder(OwnFolder&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

OwnFolder& OwnFolder::operator=(OwnFolder&& other) noexcept {
  // Without this test, assigning an object to itself would close its descriptor and then keep the
  // closed number.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OwnFolder::~OwnFolder() {
  if (fd_ >= 0) close(fd_);
}

OwnFolder::Entry OwnFolder::entry(std::string_view name) const {
  struct stat standing;
  if (fstatat(fd_, text(name).c_str(), &standing, AT_SYMLINK_NOFOLLOW) != 0) {
    // Something that cannot even be looked at is not free to write over.
    return errno == ENOENT ? Entry::Missing : Entry::Other;
  }
  // The link itself is examined, not its target, so a link to a regular file is Other.
  return S_ISREG(standing.st_mode) ? Entry::RegularFile : Entry::Other;
}

// A candidate counts only if it is free with every suffix, so that a group of files can move under
// one base. With suffixes "" and "-wal", a lone "x-wal" rules out "x", and "x-2" is tried next.
// The answer holds only for the moment of asking, so the rename that follows must still refuse a
// taken name.
std::string OwnFolder::free_name(std::string_view base,
                                 std::span<const std::string_view> suffixes) const {
  const auto taken = [&](const std::string& candidate) {
    for (std::string_view suffix : suffixes) {
      if (entry(candidate + text(suffix)) != Entry::Missing) return true;
    }
    return false;
  };
  std::string candidate = text(base);
  for (int n = 2; taken(candidate); ++n) candidate = text(base) + "-" + std::to_string(n);
  return candidate;
}

std::expected<void, std::string> OwnFolder::rename_to_free(std::string_view from,
                                                           std::string_view to) {
  if (rename_no_replace(fd_, text(from).c_str(), text(to).c_str()) != 0) {
    return std::unexpected(std::strerror(errno));
  }
  return {};
}

std::expected<fs::path, std::string> OwnFolder::move_aside(
    std::string_view name, std::string_view label, std::chrono::system_clock::time_point now) {
  const std::string aside = free_name(text(name) + "." + text(label) + "-" + utc_stamp(now));
  if (auto moved = rename_to_free(name, aside); !moved) {
    return std::unexpected("cannot move " + (path_ / name).string() + " aside: " + moved.error());
  }
  return path_ / aside;
}

// The order matters: clear the ".new" name, write and flush the contents there, clear the target
// name if something other than a regular file holds it, and rename last. Until that rename, a
// regular file at the target stays untouched.
std::expected<Replaced, std::string> OwnFolder::replace(std::string_view name,
                                                        std::string_view contents,
                                                        std::chrono::system_clock::time_point now) {
  Replaced replaced;
  const auto set_aside = [&](const std::string& standing) -> std::expected<void, std::string> {
    auto aside = move_aside(standing, IN_THE_WAY, now);
    if (!aside) return std::unexpected(aside.error());
    replaced.moved_aside.push_back(std::move(*aside));
    return {};
  };
  const std::string fresh = text(name) + text(NEW_SUFFIX);
  // A file left by a write that never finished is set aside like a link:
  // nothing tells it from one placed there.
  if (entry(fresh) != Entry::Missing) {
    if (auto moved = set_aside(fresh); !moved) return std::unexpected(moved.error());
  }
  const int fd =
      openat(fd_, fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected(failure("cannot write", path_ / fresh, errno));
  // On disk before the rename, or a crash could leave an empty file in its place.
  const bool written = write_all(fd, contents) && fsync(fd) == 0;
  // close may change errno, so the error of a failed write or fsync is saved first and is the one
  // reported.
  const int write_error = errno;
  // close comes first in the condition so that it runs after a failed write too. Its own failure
  // also counts, since some file systems report a lost write only then.
  if (close(fd) != 0 || !written) {
    const int error_number = written ? errno : write_error;
    unlinkat(fd_, fresh.c_str(), 0);
    return std::unexpected(failure("cannot write", path_ / fresh, error_number));
  }
  // Done only once the new contents are on disk, so a failed write moves nothing from the target
  // name. A regular file stays for the rename to replace; a link would be lost by that rename, and
  // a folder would make it fail.
  if (entry(name) == Entry::Other) {
    if (auto moved = set_aside(text(name)); !moved) {
      unlinkat(fd_, fresh.c_str(), 0);
      return std::unexpected(moved.error());
    }
  }
  if (renameat(fd_, fresh.c_str(), fd_, text(name).c_str()) != 0) {
    const int error_number = errno;
    unlinkat(fd_, fresh.c_str(), 0);
    return std::unexpected(failure("cannot replace", path_ / name, error_number));
  }
  // The rename is kept only once the folder itself is on disk.
  fsync(fd_);
  return replaced;
}

std::expected<Replaced, std::string> replace_file(const fs::path& file, std::string_view contents,
                                                  std::chrono::system_clock::time_point now) {
  auto folder = OwnFolder::open(folder_of(file));
  if (!folder) return std::unexpected("cannot write " + file.string() + ": " + folder.error());
  return folder->replace(file.filename().native(), contents, now);
}

std::expected<std::optional<OwnFileText>, std::string> read_own_file(const fs::path& path,
                                                                     std::size_t max_bytes) {
  // The type can be checked only after opening, and opening a pipe for reading would wait for a
  // writer without O_NONBLOCK.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0 && errno == ELOOP) return std::unexpected(path.string() + " is a link, not a file");
  if (fd < 0) return std::unexpected(failure("cannot read", path, errno));
  // Each return from here on goes through this. The argument, with any errno in it, is worked out
  // before close runs and can change errno.
  const auto closing = [fd](auto result) {
    close(fd);
    return result;
  };
  struct stat opened;
  // Asks the open descriptor rather than the path, so the file checked is the one that is read.
  if (fstat(fd, &opened) != 0) return closing(std::unexpected(failure("cannot read", path, errno)));
  if (!S_ISREG(opened.st_mode)) return closing(std::unexpected(path.string() + " is not a file"));
  // The buffer has the full max_bytes from the start, whatever the file's size, and is trimmed
  // after reading. A 10-byte file read with a limit of 4 gives 4 bytes and size 10, so cut() is
  // true.
  OwnFileText read{.bytes = std::string(max_bytes, '\0'),
                   .size = static_cast<std::uint64_t>(opened.st_size)};
  std::size_t filled = 0;
  while (filled < max_bytes) {
    const ssize_t n = ::read(fd, read.bytes.data() + filled, max_bytes - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return closing(std::unexpected(failure("cannot read", path, errno)));
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  read.bytes.resize(filled);
  // A file that grew while it was read is as large as what came.
  read.size = std::max<std::uint64_t>(read.size, filled);
  return closing(std::optional(std::move(read)));
}

std::expected<fs::path, std::string> move_aside(const fs::path& path, std::string_view label,
                                                std::chrono::system_clock::time_point now) {
  auto folder = OwnFolder::open(folder_of(path));
  if (!folder) return std::unexpected("cannot move " + path.string() + ": " + folder.error());
  return folder->move_aside(path.filename().native(), label, now);
}

}  // namespace quillmere::storage
