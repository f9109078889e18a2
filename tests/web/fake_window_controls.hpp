// A WindowControls double that records what the page bridge asked for.
#pragma once

#include <vector>

#include "shell/window_controls.hpp"

namespace quillmere::web::testing {

class FakeWindowControls : public shell::WindowControls {
 public:
  explicit FakeWindowControls(shell::FullScreenMode mode = shell::NotFullScreen{}) : mode_(mode) {}

  bool is_minimised() const override { return false; }
  void minimise() override {}
  bool is_visible() const override { return true; }
  shell::FullScreenMode full_screen_mode() const override { return mode_; }
  void set_full_screen_mode(const shell::FullScreenMode& mode) override {
    mode_ = mode;
    modes_set.push_back(mode);
  }
  void drag() override { ++drags; }

  std::vector<shell::FullScreenMode> modes_set;
  int drags = 0;

 private:
  shell::FullScreenMode mode_;
};

}  // namespace quillmere::web::testing
