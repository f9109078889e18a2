/*
 * Reads, replaces and sets aside a small file, with failures returned as text for the caller to
 * show. Reading checks the descriptor it has already opened, so the check and the read concern the
 * same file. Replacing writes a complete sibling first and renames it over the target as the last
 * step, so an earlier failure leaves the old contents in place.
 */
#include "window/state_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "storage/damaged_stores.hpp"

namespace quillmere::window {
namespace {

std::string failed(const std::string& what, int error_number) {
  return what + ": " + std::strerror(error_number);
}

}  // namespace

std::expected<std::optional<std::string>, std::string> read_state_file(
    const std::filesystem::path& file, std::size_t max_bytes) {
  // O_NOFOLLOW makes the open fail when the last path component is a link. O_NONBLOCK keeps a FIFO
  // without a writer from blocking here, before the type check below can refuse it.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return std::unexpected(failed("cannot read " + file.string(), errno));
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return std::unexpected(file.string() + " is not a file");
  }
  std::string text(max_bytes, '\0');
  std::size_t filled = 0;
  // One read may return fewer bytes than asked for, so this goes on until the end of the file or
  // the limit. A longer file is cut without an error: with a limit of 4096, a file of 5000 bytes
  // gives its first 4096.
  while (filled < max_bytes) {
    const ssize_t n = read(fd, text.data() + filled, max_bytes - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before close, which may set errno itself.
      const int error_number = errno;
      close(fd);
      return std::unexpected(failed("cannot read " + file.string(), error_number));
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  close(fd);
  text.resize(filled);
  return text;
}

std::expected<void, std::string> replace_state_file(const std::filesystem::path& file,
                                                    std::string_view contents,
                                                    std::chrono::system_clock::time_point) {
  std::filesystem::path fresh = file;
  fresh += ".new";
  // A ".new" left by a run that died is ours to drop; anything else there is refused below.
  unlink(fresh.c_str());
  // O_EXCL refuses a name that already exists, a link included, and the mode gives access to the
  // owner alone.
  const int fd =
      open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return std::unexpected(failed("cannot write " + fresh.string(), errno));
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error_number = errno;
      close(fd);
      unlink(fresh.c_str());
      return std::unexpected(failed("cannot write " + fresh.string(), error_number));
    }
    written += static_cast<std::size_t>(n);
  }
  // On disk before the rename, or a crash could leave an empty file in its place.
  if (fsync(fd) != 0 || close(fd) != 0) {
    const int error_number = errno;
    unlink(fresh.c_str());
    return std::unexpected(failed("cannot write " + fresh.string(), error_number));
  }
  // Both names are in one folder, so the rename swaps the file in a single step and a reader finds
  // either the old contents or the new.
  if (rename(fresh.c_str(), file.c_str()) != 0) {
    const int error_number = errno;
    unlink(fresh.c_str());
    return std::unexpected(failed("cannot replace " + file.string(), error_number));
  }
  return {};
}

std::expected<std::filesystem::path, std::string> move_state_file_aside(
    const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
  std::filesystem::path aside = file;
  aside += ".damaged-" + storage::utc_stamp(now);
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) return std::unexpected("It could not be moved aside (" + error.message() + ").");
  return aside;
}

}  // namespace quillmere::window
