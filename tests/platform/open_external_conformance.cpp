// open_external.hpp: the desktop's answer comes back on the main loop, and
// a hand-over that cannot start says so at once. The desktop here is a
// stand-in "xdg-open" first on PATH, whose answer the address chooses.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "conformance.hpp"
#include "platform/open_external.hpp"

namespace quillmere::platform::conformance {
namespace {

namespace fs = std::filesystem;

// The end of the address picks the outcome: "/declined" exits with 3, "/interrupted" kills its own
// shell, and anything else exits with 0.
const char* const STAND_IN = R"(#!/bin/sh
case "$1" in
  */declined) exit 3 ;;
  */interrupted) kill -KILL $$ ;;
esac
exit 0
)";

// A folder of its own, put first on PATH; with the stand-in in it or empty.
fs::path desktop_on_path(const char* name, bool with_stand_in) {
  const fs::path folder =
      fs::temp_directory_path() / ("conformance-" + std::to_string(getpid()) + "-" + name);
  fs::create_directories(folder);
  if (with_stand_in) {
    // The stream is closed by the end of this statement, so the script is complete and no longer
    // open for writing when it is started.
    std::ofstream(folder / "xdg-open") << STAND_IN;
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  }
  // Replaces PATH whole, so an opener installed on the machine is not found in its place. The
  // change stays in the death test's own process.
  setenv("PATH", folder.c_str(), 1);
  return folder;
}

std::string outcome_text(const std::expected<void, OpenFailure>& outcome) {
  if (outcome) return "taken";
  if (const auto* declined = std::get_if<Declined>(&outcome.error())) {
    return "declined " + std::to_string(declined->status);
  }
  if (std::holds_alternative<Interrupted>(outcome.error())) return "interrupted";
  return "not started";
}

[[noreturn]] void run_handing_addresses_over() {
  EventLoop loop = new_loop();
  NativeWindow window = new_window(loop);

  const fs::path empty = desktop_on_path("empty", false);
  const auto missing = open_external("https://a.test/missing", [](auto) { note("ran anyway"); });
  note(!missing && missing.error().error_number == ENOENT ? "no opener: at once" : "no opener?");
  const fs::path desktop = desktop_on_path("desktop", true);

  const std::thread::id main_thread = std::this_thread::get_id();
  // The answers may arrive in any order; the map sorts them by address, which gives declined,
  // interrupted, taken.
  std::map<std::string, std::string> answers;
  loop.run([&](Event event, LoopControl& control) {
    const std::string name = event_name(event);
    if (name == "launched") {
      for (const char* address :
           {"https://a.test/taken", "https://a.test/declined", "https://a.test/interrupted"}) {
        const auto started = open_external(address, [&, address](auto outcome) {
          if (std::this_thread::get_id() != main_thread) note("off the main thread");
          // Nothing is inserted for a key that is already there, which reveals a second answer for
          // the same address.
          if (!answers.emplace(address, outcome_text(outcome)).second) note("answered twice");
          if (answers.size() == 3) window.request_redraw();
        });
        if (!started) note(std::string("not started: ") + address);
      }
    } else if (name == "redraw") {
      for (const auto& [address, answer] : answers) note(answer);
      // The folders are removed here because nothing placed after the run would be reached.
      fs::remove_all(empty);
      fs::remove_all(desktop);
      control = Exit{2};
    }
  });
}

TEST(OpenExternalDeathTest, TheDesktopsAnswerComesOnTheMainLoop) {
  EXPECT_EXIT(run_handing_addresses_over(), testing::ExitedWithCode(2),
              "record: no opener: at once; declined 3; interrupted; taken\n");
}

}  // namespace
}  // namespace quillmere::platform::conformance
