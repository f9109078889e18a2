/*
 * Makes sure a directory is there, creating it if need be, then asks the system whether this
 * process may read, write and enter it; the first step to fail supplies the reason.
 */
#include "storage/data_folder_check.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace quillmere::storage {

namespace {

std::string unusable(int error_number) {
  switch (error_number) {
    case EROFS:
      return "It is on a read-only file system.";
    case EACCES:
    case EPERM:
      return "It cannot be written to: permission denied.";
    default:
      return std::string("It cannot be used: ") + std::strerror(error_number) + ".";
  }
}

}  // namespace

std::optional<FolderProblem> check_data_folder(const std::filesystem::path& folder) {
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  if (std::filesystem::exists(status)) {
    // The status is that of a link's target, so a link to a directory passes.
    if (!std::filesystem::is_directory(status)) {
      return FolderProblem{folder, "It is a file, not a folder."};
    }
  } else if (!std::filesystem::create_directories(folder, error) && error) {
    // A false result alone is no failure, as it can also mean that no directory had to be made;
    // the error decides.
    return FolderProblem{folder, "It cannot be created: " + error.message() + "."};
  }
  // The engine creates files and folders inside it, and reads them back.
  if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    return FolderProblem{folder, unusable(errno)};
  }
  return std::nullopt;
}

}  // namespace quillmere::storage
