/*
 * Reads a file in chunks through C stdio, closes it on every return, and turns a failure into the
 * system's message for errno.
 */
#include "text/read_file.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace quillmere::text {

std::expected<std::string, std::string> read_file(const std::filesystem::path& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  const auto failure = [] { return std::unexpected(std::generic_category().message(errno)); };
  if (!file) return failure();
  std::string content;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    content.append(buffer, count);
  }
  // fread gives 0 at the end and on an error alike; ferror tells them apart.
  if (std::ferror(file.get())) return failure();
  return content;
}

}  // namespace quillmere::text
