/*
 * Gathers what a case sees into one process-wide line and makes the loop, window and engine that
 * cases need. The first note arranges for the line to be printed at exit, so a case reports by
 * noting and then ending its process. A loop or window that cannot be made is noted and ends the
 * process as well.
 */
#include "conformance.hpp"

#include <cstdio>
#include <cstdlib>
#include <variant>

namespace quillmere::platform::conformance {
namespace {

std::string& record() {
  // Never deleted, so notes made while the process ends, and the print itself, still find the
  // string.
  static auto* text = new std::string;
  return *text;
}

void print_record() {
  const std::string line = "record: " + record() + "\n";
  std::fputs(line.c_str(), stderr);
}

[[noreturn]] void give_up(const std::string& why) {
  note(why);
  // Status 90 fails a case that expects another one, such as 5.
  std::exit(90);
}

}  // namespace

void note(const std::string& line) {
  // An empty record marks the first call, which alone registers the print: "a" and then "b" give
  // "a; b", printed once.
  if (record().empty()) {
    std::atexit(print_record);
  } else {
    record() += "; ";
  }
  record() += line;
}

EventLoop new_loop() {
  auto started = create_event_loop({.application_id = APPLICATION_ID});
  if (!started) give_up("no loop: " + started.error().message);
  auto* loop = std::get_if<EventLoop>(&*started);
  if (!loop) give_up("no loop: another instance holds the id");
  return std::move(*loop);
}

NativeWindow new_window(EventLoop& loop) {
  using shell::StyleMaskBit;
  auto window = create_native_window(
      loop, {.content_size = {.width = 400, .height = 300},
             .style_mask = StyleMaskBit::Titled | StyleMaskBit::Closable |
                           StyleMaskBit::Miniaturizable | StyleMaskBit::Resizable});
  if (!window) give_up("no window: " + window.error().message);
  return std::move(*window);
}

WebEngine new_engine(EventLoop& loop) {
  // Its parts live as long as the process, past any engine.
  static permissions::NotificationAnswers answers;
  return start_web_engine(loop, {.check_folders = [](const WebsiteDataFolders&) { return true; },
                                 .notification_answers = answers});
}

std::string event_name(const Event& event) {
  if (const auto* started = std::get_if<LoopStarted>(&event)) {
    return started->cause == StartCause::InitialLaunch ? "launched" : "reactivated";
  }
  if (std::holds_alternative<RedrawRequested>(event)) return "redraw";
  if (std::holds_alternative<MenuActivation>(event)) return "menu";
  if (std::holds_alternative<LoopDestroyed>(event)) return "destroyed";
  return "";
}

}  // namespace quillmere::platform::conformance
