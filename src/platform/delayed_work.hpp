// Work the main loop runs once, after a delay. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace quillmere::platform {

class DelayedWork {
 public:
  struct Impl;

  DelayedWork();
  DelayedWork(const DelayedWork&) = delete;
  DelayedWork& operator=(const DelayedWork&) = delete;
  // Whatever is waiting never runs.
  ~DelayedWork();

  // Runs `work` once, on the main thread, `delay` from now, outside any
  // event delivery; in place of any work still waiting.
  void start(std::chrono::milliseconds delay, std::move_only_function<void()> work);
  void cancel();
  bool waiting() const;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillmere::platform
