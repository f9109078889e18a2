// Shell scripts placed in a fresh directory that becomes the whole PATH for
// the lifetime of the object, standing in for the system's "open" utility.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmere::web::testing {

class StandInPath {
 public:
  StandInPath();
  ~StandInPath();
  StandInPath(const StandInPath&) = delete;
  StandInPath& operator=(const StandInPath&) = delete;

  // Writes an executable `name` running `body` under /bin/sh.
  void add(const std::string& name, std::string_view body) const;
  // Where a stand-in may write what it saw.
  std::filesystem::path log() const { return dir_ / "log"; }
  std::string read_log() const;

 private:
  std::filesystem::path dir_;
  std::string saved_path_;
};

}  // namespace quillmere::web::testing
