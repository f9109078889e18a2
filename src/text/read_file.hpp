// A file's whole content, read at once.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace quillmere::text {

// The bytes of the file at `path`, an empty file giving an empty string; or
// the system's reason why it cannot be read ("No such file or directory").
std::expected<std::string, std::string> read_file(const std::filesystem::path& path);

}  // namespace quillmere::text
