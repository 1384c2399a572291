#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace qv::shell {

// Jobs for the main thread, run in the order they were posted. Posting is safe from any thread;
// jobs still queued when the queue goes are freed without running.
//
// The queue also follows the events handed on to the pages: a page runs them later, in its own
// process, so a job that must come after them (a sender waiting until the pages have caught up)
// waits for their runs to come back, not merely for the main loop.
class MainQueue {
  struct Deliveries;

 public:
  // Events on their way to a page, from the hand-over of their script until its run comes back
  // (destruction). It may outlive the queue; it is then done with nothing left to wait for it.
  class Delivery {
   public:
    Delivery(Delivery&& other) noexcept : deliveries_(std::move(other.deliveries_)), ticket_(other.ticket_) {}
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    Delivery& operator=(Delivery&&) = delete;
    ~Delivery();

   private:
    friend class MainQueue;
    Delivery(std::weak_ptr<Deliveries> deliveries, std::uint64_t ticket)
        : deliveries_(std::move(deliveries)), ticket_(ticket) {}
    std::weak_ptr<Deliveries> deliveries_;
    std::uint64_t ticket_ = 0;
  };

  MainQueue();
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;
  ~MainQueue();

  void post(std::function<void()> job);
  // Main thread: runs `job` now when every delivery started so far is done (and no job waits
  // before it), else once they are; freed unrun when the queue goes first.
  void after_deliveries(std::function<void()> job);
  // Main thread: events are being handed to a page.
  [[nodiscard]] Delivery start_delivery();
  // Whether no job is waiting.
  [[nodiscard]] bool idle();

 private:
  static int drain(void* self);

  std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
  unsigned source_ = 0;
  std::shared_ptr<Deliveries> deliveries_;
};

}  // namespace qv::shell
