/*
 * Points PATH at a fresh temporary directory, fills it with shell scripts on request, and restores
 * PATH and deletes the directory at the end.
 */
#include "stand_in_program.hpp"

#include <stdlib.h>

#include <fstream>

#include "text/read_file.hpp"

namespace quillmere::web::testing {

StandInPath::StandInPath() {
  // mkdtemp overwrites the X's in place, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-path-XXXXXX").string();
  dir_ = mkdtemp(pattern.data());
  if (const char* path = getenv("PATH")) saved_path_ = path;
  setenv("PATH", dir_.c_str(), 1);
}

StandInPath::~StandInPath() {
  setenv("PATH", saved_path_.c_str(), 1);
  std::filesystem::remove_all(dir_);
}

void StandInPath::add(const std::string& name, std::string_view body) const {
  const auto file = dir_ / name;
  std::ofstream(file) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

std::string StandInPath::read_log() const {
  // No log yet: the stand-in has not run.
  return text::read_file(log()).value_or("");
}

}  // namespace quillmere::web::testing
