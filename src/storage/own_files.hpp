// Files the program writes in folders of its own (website data, state):
// nothing already standing at a name it uses is ever written through.
//
// What every function here guarantees:
// - The folder is opened once (its last component never followed as a link)
//   and every name is then reached relative to it, so a folder swapped for
//   another half-way changes nothing.
// - No link is followed, at any name: a file is created only where nothing
//   stood (O_CREAT|O_EXCL|O_NOFOLLOW), and renames move names, not what
//   they point to.
// - A link, folder or other non-regular file standing where a file is to
//   go is moved aside beside it ("NAME.in-the-way-STAMP"), kept for the
//   user, never removed.
// - Nothing is replaced by a rename but the file being written.
// - Errors come back as a sentence naming the path and the system's reason;
//   nothing throws.
//
// The folder itself must exist; these functions never create one.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::storage {

// At most `max_bytes` of a file of the program's own.
struct OwnFileText {
  std::string bytes;
  // The file's size, larger than bytes.size() when it was cut.
  std::uint64_t size = 0;
  bool cut() const { return size > bytes.size(); }
};

// Reads the regular file at `path`, at most its first `max_bytes`, never
// through a link and never waiting on a pipe. Nothing when no file is
// there; an error sentence for a link, a folder or other non-regular file
// ("PATH is a link, not a file") and for a file that cannot be read.
std::expected<std::optional<OwnFileText>, std::string> read_own_file(
    const std::filesystem::path& path, std::size_t max_bytes);

// What replace_file set aside on its way: links, folders and other things
// that stood at the names it writes, each where it now is.
struct Replaced {
  std::vector<std::filesystem::path> moved_aside;
};

// Replaces the whole of `file` with `contents`: written to "NAME.new" in the
// same folder, flushed to disk, then renamed over `file` (a crash leaves the
// old or the new, whole), and the folder flushed so the rename holds. New
// files are readable by the user alone (0600). On failure `file` is as it
// was and no ".new" is left.
std::expected<Replaced, std::string> replace_file(const std::filesystem::path& file,
                                                  std::string_view contents,
                                                  std::chrono::system_clock::time_point now);

// Moves whatever stands at `path` (file, link or folder, never followed) to
// "NAME.LABEL-STAMP" beside it, or "NAME.LABEL-STAMP-2"… when that is taken,
// and returns where it went. STAMP is utc_stamp(now).
std::expected<std::filesystem::path, std::string> move_aside(
    const std::filesystem::path& path, std::string_view label,
    std::chrono::system_clock::time_point now);

// A folder opened once for the operations above; the way for callers that
// move several names of one folder together.
class OwnFolder {
 public:
  static std::expected<OwnFolder, std::string> open(const std::filesystem::path& folder);
  OwnFolder(OwnFolder&& other) noexcept;
  OwnFolder& operator=(OwnFolder&& other) noexcept;
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
  ~OwnFolder();

  const std::filesystem::path& path() const { return path_; }

  enum class Entry { Missing, RegularFile, Other };
  static constexpr std::string_view NO_SUFFIX[] = {""};
  // What stands at `name`, without following a link.
  Entry entry(std::string_view name) const;

  // The first of "BASE", "BASE-2", "BASE-3"… for which nothing stands at
  // that name followed by any of `suffixes`.
  std::string free_name(std::string_view base,
                        std::span<const std::string_view> suffixes = NO_SUFFIX) const;

  // Renames `from` to `to`; fails, changing nothing, when anything stands
  // at `to`. The error is the system's reason alone ("Permission denied").
  std::expected<void, std::string> rename_to_free(std::string_view from, std::string_view to);

  // As the functions above, for a name in this folder.
  std::expected<Replaced, std::string> replace(std::string_view name, std::string_view contents,
                                               std::chrono::system_clock::time_point now);
  std::expected<std::filesystem::path, std::string> move_aside(
      std::string_view name, std::string_view label, std::chrono::system_clock::time_point now);

 private:
  OwnFolder(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::filesystem::path path_;
  int fd_ = -1;
};

// "20261221T120000Z": `now` in UTC, in ISO 8601's basic format.
std::string utc_stamp(std::chrono::system_clock::time_point now);

}  // namespace quillmere::storage
