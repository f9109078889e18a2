// The file operations the window-state store needs, on a file of the
// program's own: never through a link, replaced whole or not at all.
#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::window {

// At most `max_bytes` of the regular file at `file`; nothing when no file is
// there; an error sentence for anything else standing there or a failed read.
std::expected<std::optional<std::string>, std::string> read_state_file(
    const std::filesystem::path& file, std::size_t max_bytes);

// Writes `contents` beside `file` and renames it over `file`.
std::expected<void, std::string> replace_state_file(const std::filesystem::path& file,
                                                    std::string_view contents,
                                                    std::chrono::system_clock::time_point now);

// Moves `file` to "NAME.damaged-STAMP" beside it; where it went.
std::expected<std::filesystem::path, std::string> move_state_file_aside(
    const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace quillmere::window
