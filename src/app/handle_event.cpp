/*
 * Turns platform events into output lines, window changes and the loop's next step. The
 * CallbackState overload unpacks its parts and forwards to the other, which tests the event's
 * alternatives in turn; an unmatched event just leaves the loop waiting. Close requests, quit
 * requests and the page's answer all go through one QuitQuestion, whose returned step alone
 * decides the exit.
 */
#include "app/handle_event.hpp"

#include <utility>

namespace quillmere::app {
namespace {

// Every line is flushed at once: standard output is often a pipe.
void write_line(std::ostream& out, std::string_view first, std::string_view second = {}) {
  out << first << second << '\n' << std::flush;
}

void on_menu_activation(const shell::CloseItem& close_item, shell::WindowControls& window,
                        const platform::MenuActivation& activation, std::ostream& out) {
  // Activations from other origins write nothing and leave the window alone.
  if (activation.origin != platform::MenuOrigin::MenuBar) return;
  if (activation.id == close_item.menu_id() && !window.is_minimised()) window.minimise();
  write_line(out, "Clicked on ", shell::debug_text(activation.id));
  // Visibility is read after any minimising, so this line reports the window as the click left it.
  write_line(out, "Clicked on ", window.is_visible() ? "true" : "false");
}

}  // namespace

void handle_event(const shell::CloseItem& close_item, shell::WindowControls& window,
                  shell::QuitQuestion& quit, platform::Event event, platform::LoopControl& control,
                  std::ostream& out) {
  // Waiting is the default for every event; only a Quit step replaces it, with exit status 0.
  control = platform::Wait{};
  const auto quit_if = [&](shell::QuitStep step) {
    if (step == shell::QuitStep::Quit) control = platform::Exit{0};
  };
  if (const auto* started = std::get_if<platform::LoopStarted>(&event)) {
    if (started->cause == platform::StartCause::InitialLaunch) write_line(out, BANNER);
  } else if (const auto* window_event = std::get_if<platform::WindowEvent>(&event)) {
    if (window_event->kind == platform::WindowEventKind::CloseRequested) quit_if(quit.requested());
  } else if (std::holds_alternative<platform::QuitRequested>(event)) {
    quit_if(quit.requested());
  } else if (const auto* answer = std::get_if<platform::PageLeaveAnswered>(&event)) {
    quit_if(quit.answered(answer->leave));
  } else if (const auto* activation = std::get_if<platform::MenuActivation>(&event)) {
    on_menu_activation(close_item, window, *activation, out);
  }
}

void handle_event(CallbackState& state, platform::Event event, platform::LoopControl& control,
                  std::ostream& out) {
  handle_event(state.close_item, state.main_window(), state.main_view.quit_question(),
               std::move(event), control, out);
}

}  // namespace quillmere::app
