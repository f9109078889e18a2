#include "storage/data_folder_check.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace quillmere::storage {

namespace {

text::Message unusable(int error_number) {
  switch (error_number) {
    case EROFS:
      return text::Message(N_("It is on a read-only file system."));
    case EACCES:
    case EPERM:
      return text::Message(N_("It cannot be written to: permission denied."));
    default:
      // TRANSLATORS: %s is the system's reason.
      return text::Message(N_("It cannot be used: %s."), {std::strerror(error_number)});
  }
}

}  // namespace

std::optional<FolderProblem> check_data_folder(const std::filesystem::path& folder) {
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_directory(status)) {
      return FolderProblem{folder, text::Message(N_("It is a file, not a folder."))};
    }
  } else if (!std::filesystem::create_directories(folder, error) && error) {
    // TRANSLATORS: %s is the system's reason.
    return FolderProblem{folder, text::Message(N_("It cannot be created: %s."), {error.message()})};
  }
  // The engine creates files and folders inside it, and reads them back.
  if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    return FolderProblem{folder, unusable(errno)};
  }
  return std::nullopt;
}

}  // namespace quillmere::storage
