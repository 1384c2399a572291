#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace qv::shell {

// Jobs for the main thread, run in the order they were posted. Posting is safe from any thread;
// jobs still queued when the queue goes are freed without running.
class MainQueue {
 public:
  MainQueue() = default;
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;
  ~MainQueue();

  void post(std::function<void()> job);
  // Whether no job is waiting.
  [[nodiscard]] bool idle();

 private:
  static int drain(void* self);

  std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
  unsigned source_ = 0;
};

}  // namespace qv::shell
