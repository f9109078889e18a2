// The event-loop callback: the start-up banner, the ways out of the program
// and the custom "CloseWindow" item.
#pragma once

#include <ostream>
#include <string_view>

#include "platform/event.hpp"
#include "shell/menu.hpp"
#include "shell/quit_question.hpp"
#include "shell/window_controls.hpp"
#include "web/main_view.hpp"

namespace quillmere::app {

// Written once per run, when the loop starts.
inline constexpr std::string_view BANNER = "Quillmere: web view layer started";

// Owned by the event loop for the rest of the run. The window is reached
// through the main view that lives in it.
struct CallbackState {
  shell::CloseItem close_item;
  web::MainView main_view;

  shell::WindowControls& main_window() const { return main_view.window(); }
};

// Sets `control` to wait, then reacts: the banner on the initial launch;
// for a close request or Quit, exit 0 once `quit` says so (the page has had
// its say, or the user insisted); and for a menu-bar activation minimising
// on `close_item` followed by two "Clicked on " lines. Writes to `out`.
void handle_event(const shell::CloseItem& close_item, shell::WindowControls& window,
                  shell::QuitQuestion& quit, platform::Event event, platform::LoopControl& control,
                  std::ostream& out);

void handle_event(CallbackState& state, platform::Event event, platform::LoopControl& control,
                  std::ostream& out);

}  // namespace quillmere::app
