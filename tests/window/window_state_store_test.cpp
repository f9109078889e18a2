// The window's size kept between runs: the file's text, a damaged file, a restart with the
// same state folder, and the size clamped to a smaller monitor (on the headless backend).
#include "window/window_state_store.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "headless_platform.hpp"
#include "window/main_window.hpp"

namespace quillmere::window {
namespace {

namespace fs = std::filesystem;

// Fixed so that names built from the time can be compared exactly: 1798000000 seconds after the
// epoch is 2026-12-23 04:26:40 UTC, the stamp in the damaged file's name expected below. Change
// the two together.
const auto NOW = std::chrono::system_clock::time_point(std::chrono::seconds(1798000000));

// A file that can't be opened gives an empty string, so a missing file shows up as a failed
// comparison in the caller. Opening follows symbolic links.
std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class StateFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "window-state-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
    // buffer. root_ is set only after it succeeds, which keeps TearDown from removing a path this
    // test didn't create.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  // SetUp doesn't create the parent folder: tests that write the file by hand must make it first,
  // while those that begin with save() rely on the store to do so.
  fs::path file() const { return root_ / "org.example.App" / "window-state"; }

  fs::path root_;
};

// The second argument stands for the value of XDG_STATE_HOME and the third for the home folder,
// with nullptr for an unset variable. Passing them in keeps the test independent of the real
// environment.
TEST(WindowStateFile, FollowsTheXdgStateHomeElseTheHomeFolder) {
  EXPECT_EQ(window_state_file("org.example.App", "/state", "/users/u"),
            fs::path("/state/org.example.App/window-state"));
  EXPECT_EQ(window_state_file("org.example.App", nullptr, "/users/u"),
            fs::path("/users/u/.local/state/org.example.App/window-state"));
  // A relative XDG_STATE_HOME is no base directory.
  EXPECT_EQ(window_state_file("org.example.App", "state", "/users/u"),
            fs::path("/users/u/.local/state/org.example.App/window-state"));
  // With neither base there is no path at all, rather than one relative to the working directory.
  EXPECT_EQ(window_state_file("org.example.App", nullptr, nullptr), std::nullopt);
}

TEST(WindowStateText, ReadsBackWhatItWrites) {
  // 1 and 100000 are the ends of the accepted range; the damage cases below refuse 0 and 100001.
  // The last state checks that a missing size survives alongside the maximised flag.
  for (const WindowState& state :
       {WindowState{shell::ContentSize{900, 600}, false},
        WindowState{shell::ContentSize{1, 100000}, true}, WindowState{std::nullopt, true}}) {
    const ParsedWindowState parsed = parse_window_state(window_state_text(state));
    EXPECT_EQ(parsed.state, state);
    EXPECT_EQ(parsed.damage, std::nullopt);
  }
}

TEST(WindowStateText, DamagedLinesAreToldAndTheRestCounts) {
  const struct {
    const char* text;
    WindowState state;
    const char* damage;
  } cases[] = {
      {"width 900\nheight 600\nmaximised yes\n", {shell::ContentSize{900, 600}, true}, nullptr},
      {"width 900\nheight x\nmaximised yes\n", {std::nullopt, true}, "line 2"},
      {"width 0\nheight 600\n", {}, "line 1"},
      {"width 900\nheight 100001\n", {}, "line 2"},
      {"width 900\nheight 600\n\x01\xff garbage\n",
       {shell::ContentSize{900, 600}, false},
       "line 3"},
      {"width -5\n", {}, "line 1"},
      {"width 900", {}, nullptr},
      {"", {}, nullptr},
  };
  for (const auto& c : cases) {
    const ParsedWindowState parsed = parse_window_state(c.text);
    EXPECT_EQ(parsed.state, c.state) << c.text;
    if (c.damage) {
      ASSERT_TRUE(parsed.damage) << c.text;
      // Only the start of the message is fixed, so the wording after the line number is free to
      // change.
      EXPECT_TRUE(parsed.damage->starts_with(c.damage)) << *parsed.damage;
    } else {
      EXPECT_EQ(parsed.damage, std::nullopt) << c.text;
    }
  }
}

TEST_F(StateFolder, ADamagedFileIsMovedAsideAndItsReadableLinesCount) {
  WindowStateStore store(file());
  ASSERT_TRUE(store.save({shell::ContentSize{900, 600}, false}, NOW));
  { std::ofstream(file(), std::ios::app) << "maximised perhaps\n"; }
  const auto loaded = store.load(NOW);
  EXPECT_EQ(loaded.state.content_size, (shell::ContentSize{900, 600}));
  ASSERT_TRUE(loaded.problem);
  // The appended line is expected to be the fifth, so this depends on save() writing four lines; a
  // change to the written format moves the number.
  EXPECT_NE(loaded.problem->find("line 5"), std::string::npos) << *loaded.problem;
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(fs::exists(file().string() + ".damaged-20261223T042640Z")) << *loaded.problem;
}

TEST_F(StateFolder, AFileFarLargerThanTheStoreWritesIsSetAside) {
  fs::create_directories(file().parent_path());
  {
    std::ofstream out(file());
    // 1000 lines of ten bytes make 10000 bytes, each line well formed by itself. Width without
    // height would yield the default state anyway, so the reported problem and the vanished file
    // are the telling checks.
    for (int i = 0; i < 1000; ++i) out << "width 900\n";
  }
  const auto loaded = WindowStateStore(file()).load(NOW);
  EXPECT_EQ(loaded.state, WindowState{});
  ASSERT_TRUE(loaded.problem);
  EXPECT_FALSE(fs::exists(file())) << *loaded.problem;
}

TEST_F(StateFolder, ALinkWhereTheFileGoesIsNeitherReadNorWrittenThrough) {
  fs::create_directories(file().parent_path());
  const fs::path target = root_ / "elsewhere";
  { std::ofstream(target) << "keep me\n"; }
  fs::create_symlink(target, file());
  WindowStateStore store(file());
  EXPECT_TRUE(store.load(NOW).problem);
  // A second link sits at the ".new" name beside the file, so a save that opened that name and
  // followed the link would overwrite the target.
  fs::create_symlink(target, file().string() + ".new");
  ASSERT_TRUE(store.save({shell::ContentSize{900, 600}, false}, NOW));
  EXPECT_EQ(read(target), "keep me\n");
  // read() follows links, so finding the new size here while the target keeps its text shows that
  // the file's name no longer leads to the target.
  EXPECT_EQ(parse_window_state(read(file())).state.content_size, (shell::ContentSize{900, 600}));
}

platform::EventLoop headless_loop() {
  // std::get throws if the variant holds anything but an event loop, which ends the test at once.
  return std::get<platform::EventLoop>(
      *platform::create_event_loop({.application_id = "org.quillmere.Test"}));
}

TEST_F(StateFolder, TheSizeTheUserLeftComesBackAfterARestartClampedToTheMonitor) {
  {
    // The inner block destroys the first window and its loop before the file is read and the
    // second start begins.
    auto loop = headless_loop();
    auto window = create_main_window(loop, {.width = 1300, .height = 828}, {}, file());
    ASSERT_TRUE(window);
    auto& native = (*window)->native().impl();
    // The first start opens at the document's size: nothing restored.
    EXPECT_EQ(std::count(native.calls.begin(), native.calls.end(), "restore_window_size"), 0);
    native.size = {.content_size = {900, 600}, .maximised = false};
    // The size is set before the callback is called, as the new value has to be in place when the
    // window is told of the change.
    native.size_changed();
    native.size = {.content_size = {950, 640}, .maximised = true};
    native.size_changed();
    // Only the size the user settles on is written.
    EXPECT_EQ(platform::headless::run_delayed_work(), 1);
  }
  EXPECT_EQ(parse_window_state(read(file())).state,
            (WindowState{shell::ContentSize{950, 640}, true}));

  auto loop = headless_loop();
  platform::NativeWindow::Impl* native = nullptr;
  {
    auto window = create_main_window(loop, {.width = 1300, .height = 828}, {}, file());
    ASSERT_TRUE(window);
    // This points into the window, so it is valid only until the inner block ends.
    native = &(*window)->native().impl();
    EXPECT_EQ(native->size.content_size, (shell::ContentSize{950, 640}));
    EXPECT_TRUE(native->size.maximised);
  }
  // A smaller monitor next time.
  ASSERT_TRUE(WindowStateStore(file()).save({shell::ContentSize{2500, 1400}, false}, NOW));
  auto window = create_main_window(loop, {.width = 1300, .height = 828}, {}, file());
  ASSERT_TRUE(window);
  // Each side is limited by itself: 2500 becomes 1900 and 1400 becomes 1000, so the saved
  // proportions aren't kept.
  EXPECT_EQ((*window)->native().impl().size.content_size, (shell::ContentSize{1900, 1000}));
}

}  // namespace
}  // namespace quillmere::window
