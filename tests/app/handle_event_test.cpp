#include "app/handle_event.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quillmere::app {
namespace {

using platform::Event;
using platform::LoopControl;

// A window that minimises at once, as far as its queries tell.
class WindowDouble final : public shell::WindowControls {
 public:
  explicit WindowDouble(bool minimised) : minimised_(minimised) {}

  bool is_minimised() const override { return minimised_; }
  void minimise() override {
    ++minimise_calls;
    minimised_ = true;
  }
  bool is_visible() const override { return !minimised_; }
  shell::FullScreenMode full_screen_mode() const override { return shell::NotFullScreen{}; }
  void set_full_screen_mode(const shell::FullScreenMode&) override { ADD_FAILURE(); }
  void drag() override { ADD_FAILURE(); }

  int minimise_calls = 0;

 private:
  bool minimised_;
};

const shell::CloseItem CLOSE_ITEM{shell::MenuId{7}};

TEST(HandleEvent, ReactsToEachKindOfEvent) {
  using platform::MenuOrigin;
  using platform::WindowEventKind;
  const std::string banner = std::string(BANNER) + "\n";
  const struct {
    const char* name;
    Event event;
    bool minimised_before;
    std::string output;
    LoopControl control;
    int minimise_calls;
  } cases[] = {
      {"initial launch", platform::LoopStarted{platform::StartCause::InitialLaunch}, false, banner,
       platform::Wait{}, 0},
      {"another loop start", platform::LoopStarted{platform::StartCause::Reactivated}, false, "",
       platform::Wait{}, 0},
      {"close requested", platform::WindowEvent{WindowEventKind::CloseRequested}, false, "",
       platform::Exit{0}, 0},
      {"resized", platform::WindowEvent{WindowEventKind::Resized}, false, "", platform::Wait{}, 0},
      {"focus changed", platform::WindowEvent{WindowEventKind::FocusChanged}, false, "",
       platform::Wait{}, 0},
      {"close item on a visible window", platform::MenuActivation{shell::MenuId{7}}, false,
       "Clicked on MenuId(7)\nClicked on false\n", platform::Wait{}, 1},
      {"close item on a minimised window", platform::MenuActivation{shell::MenuId{7}}, true,
       "Clicked on MenuId(7)\nClicked on false\n", platform::Wait{}, 0},
      {"another menu-bar item", platform::MenuActivation{shell::MenuId{8}}, false,
       "Clicked on MenuId(8)\nClicked on true\n", platform::Wait{}, 0},
      {"an item of another menu",
       platform::MenuActivation{shell::MenuId{7}, MenuOrigin::ContextMenu}, false, "",
       platform::Wait{}, 0},
      {"redraw", platform::RedrawRequested{}, false, "", platform::Wait{}, 0},
      {"loop destroyed", platform::LoopDestroyed{}, false, "", platform::Wait{}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowDouble window(c.minimised_before);
    std::ostringstream out;
    // Whatever the loop control held, every call starts by setting it to wait.
    LoopControl control = platform::Exit{3};
    handle_event(CLOSE_ITEM, window, c.event, control, out);
    EXPECT_EQ(out.str(), c.output);
    EXPECT_EQ(control.index(), c.control.index());
    if (const auto* exit = std::get_if<platform::Exit>(&control)) {
      EXPECT_EQ(exit->code, std::get<platform::Exit>(c.control).code);
    }
    EXPECT_EQ(window.minimise_calls, c.minimise_calls);
  }
}

TEST(HandleEvent, BannerComesOncePerRunAndCloseItemLinesEveryTime) {
  WindowDouble window(false);
  std::ostringstream out;
  LoopControl control;
  for (const Event& event : {Event{platform::LoopStarted{platform::StartCause::InitialLaunch}},
                             Event{platform::MenuActivation{shell::MenuId{7}}},
                             Event{platform::LoopStarted{platform::StartCause::Reactivated}},
                             Event{platform::MenuActivation{shell::MenuId{7}}}}) {
    handle_event(CLOSE_ITEM, window, event, control, out);
  }
  EXPECT_EQ(out.str(), std::string(BANNER) +
                           "\nClicked on MenuId(7)\nClicked on false\n"
                           "Clicked on MenuId(7)\nClicked on false\n");
  EXPECT_EQ(window.minimise_calls, 1);
}

}  // namespace
}  // namespace quillmere::app
