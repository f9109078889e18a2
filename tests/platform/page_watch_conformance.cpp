// page_watch.hpp: what a watch tells of the view's main frame, from the
// load the view started with on, and that it tells nothing once it is gone.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "conformance.hpp"
#include "page.hpp"
#include "platform/main_queue.hpp"
#include "platform/page_watch.hpp"

namespace quillmere::platform::conformance {
namespace {

const std::string SECOND = "data:text/html,second";
const std::string THIRD = "data:text/html,third";

// Calls `ended` when a load of the view's address has ended and the
// address the watch told last is that address.
class LoadRecorder final : public PageObserver {
 public:
  LoadRecorder(const char* name, WebView& view, std::move_only_function<void()> ended)
      : name_(name), view_(view), ended_(std::move(ended)) {}

  // Its watch is gone: nothing may reach it.
  bool watch_gone = false;

  void page_address_changed(const std::string& address) override {
    check_thread();
    told_ = address;
  }
  void page_colour_changed(std::optional<shell::Colour>) override { check_thread(); }
  void load_progress_changed(std::optional<double> fraction) override {
    check_thread();
    if (fraction && (*fraction < 0 || *fraction > 1)) note(std::string(name_) + ": out of range");
    if (!fraction && told_ && *told_ == view_.address() && ended_) ended_();
  }

 private:
  void check_thread() {
    if (std::this_thread::get_id() != main_thread_) note(std::string(name_) + ": off the thread");
    if (watch_gone) note(std::string(name_) + ": told after its end");
  }

  const char* name_;
  WebView& view_;
  std::move_only_function<void()> ended_;
  std::optional<std::string> told_;
  std::thread::id main_thread_ = std::this_thread::get_id();
};

[[noreturn]] void run_a_watch_tells_each_load_until_it_is_gone() {
  EventLoop loop = new_loop();
  WebEngine engine = new_engine(loop);
  NativeWindow window = new_window(loop);
  WebView view = create_view_whose_page_posts(engine, window, {}, [](std::string) {});
  const std::string first = view.address();
  std::optional<PageWatch> first_watch, second_watch;
  std::optional<LoadRecorder> second;
  int loads_ended = 0;
  LoadRecorder recorder("first watch", view, [&] {
    // The load the view started with, told though it began before the watch.
    if (loads_ended == 0 && view.address() == first) {
      ++loads_ended;
      note("start told");
      queue_on_main_loop([&] { view.load(SECOND); });
    } else if (loads_ended == 1 && view.address() == SECOND) {
      ++loads_ended;
      note("second told");
      queue_on_main_loop([&] {
        first_watch.reset();
        recorder.watch_gone = true;
        view.load(THIRD);
        second.emplace("second watch", view, [&] {
          if (view.address() != THIRD || loads_ended != 2) return;
          ++loads_ended;
          note("third told to the second watch");
          window.request_redraw();
        });
        second_watch.emplace(watch_page(view, *second));
      });
    }
  });
  first_watch.emplace(watch_page(view, recorder));
  window.show();
  loop.run([](Event event, LoopControl& control) {
    if (event_name(event) == "redraw") control = Exit{0};
  });
}

TEST(PageWatchDeathTest, AWatchTellsEachLoadUntilItIsGone) {
  EXPECT_EXIT(run_a_watch_tells_each_load_until_it_is_gone(), testing::ExitedWithCode(0),
              "record: start told; second told; third told to the second watch\n");
}

}  // namespace
}  // namespace quillmere::platform::conformance
