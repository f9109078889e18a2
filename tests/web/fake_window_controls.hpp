// A WindowControls double that records what the page bridge asked for.
#pragma once

#include <optional>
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
    // The mode takes effect at once, with no transition to wait for.
    mode_ = mode;
    modes_set.push_back(mode);
  }
  void enter_page_full_screen() override {
    // Goes through set_full_screen_mode, so one call adds to both modes_set and page_full_screens,
    // and a test can tell the page's entry from a plain mode change.
    set_full_screen_mode(shell::BorderlessFullScreen{});
    ++page_full_screens;
  }
  void drag() override { ++drags; }
  std::expected<void, shell::ActivationRefusal> consume_user_activation() override {
    // Counts refused requests too. A refusal stays in force until the test clears it, so each
    // further request fails the same way.
    ++activations_consumed;
    if (refusal) return std::unexpected(*refusal);
    return {};
  }

  std::vector<shell::FullScreenMode> modes_set;
  int drags = 0;
  int page_full_screens = 0;
  int activations_consumed = 0;
  std::optional<shell::ActivationRefusal> refusal;

 private:
  shell::FullScreenMode mode_;
};

}  // namespace quillmere::web::testing
