/*
 * Compares the room a folder's file system leaves the program with a threshold, and reports it
 * only when it falls short.
 */
#include "storage/free_space.hpp"

namespace quillmere::storage {

std::optional<LowSpace> check_free_space(const std::filesystem::path& folder,
                                         std::uintmax_t threshold) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  if (error || space.available >= threshold) return std::nullopt;
  return LowSpace{folder, space.available};
}

}  // namespace quillmere::storage
