// Whether the engine can keep website data in a folder. Checked before the
// engine sees the folder: given one it cannot use, it loses what pages store
// without a word, or stops the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "text/translation.hpp"

namespace quillmere::storage {

struct FolderProblem {
  std::filesystem::path folder;
  // In plain words, e.g. "It is a file, not a folder."
  text::Message reason;
};

// Creates `folder` (and its parents) when it is missing, as the engine
// would; never changes anything that exists.
std::optional<FolderProblem> check_data_folder(const std::filesystem::path& folder);

}  // namespace quillmere::storage
