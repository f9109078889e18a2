// What the build steps that read the configuration document share: the
// document read as start-up reads it, the files they write, the depfile that
// names what they read, and their report when they fail.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/app_config.hpp"
#include "package/package_error.hpp"

namespace quillmere::package {

// Why a step stops; run_build_step reports it.
struct StepFailure {
  std::string message;
};

struct ReadDocument {
  config::AppConfig config;
  // The document and the version file it names, for the depfile.
  std::vector<std::filesystem::path> inputs;
};

// The document at `path`, relative names in it (the version file's) taken
// from `base`.
ReadDocument read_document(const std::filesystem::path& path, const std::filesystem::path& base);

std::string read_or_fail(const std::filesystem::path& path);

// Writes `text` byte for byte, making the folders it needs.
void write_file(const std::filesystem::path& path, std::string_view text);

// A Makefile-style depfile at `path`: `target` depends on `inputs`.
void write_depfile(const std::filesystem::path& path, const std::filesystem::path& target,
                   const std::vector<std::filesystem::path>& inputs);

template <typename T>
T checked(std::expected<T, PackageError> result) {
  if (!result) throw StepFailure{result.error().message};
  return std::move(*result);
}

// Runs `step` for `document`, and returns the process's exit status: 1 with
// the failure on stderr when it fails.
int run_build_step(std::string_view document, const std::function<void()>& step);

}  // namespace quillmere::package
