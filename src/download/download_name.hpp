// Where a download is saved: a name of its own in the download folder,
// never one that replaces a file already there.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmere::download {

// The longest file name most file systems take, in bytes (NAME_MAX).
inline constexpr std::size_t MAX_FILE_NAME_BYTES = 255;

// The name a page or server suggests, made safe as one file name in one
// folder: path separators become "_", control characters and invalid UTF-8
// go, as do leading dots and spaces (no hidden file, no "..") and trailing
// dots and spaces; it is cut to MAX_FILE_NAME_BYTES, keeping its extension.
// Nothing left gives "download".
std::string safe_file_name(std::string_view suggested);

// `name` with " (n)" before its extension: "notes (2).txt",
// "backup (2).tar.gz", "README (2)"; still at most MAX_FILE_NAME_BYTES.
std::string numbered_file_name(std::string_view name, unsigned n);

// The first of `name`, "name (1)", "name (2)"… not yet in `folder`, where
// `name` is safe_file_name(suggested).
std::filesystem::path free_download_path(const std::filesystem::path& folder,
                                         std::string_view suggested);

}  // namespace quillmere::download
