#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qv {

// A mutex that grants its one permit in the order in which it was asked for, so that a waiter
// is never overtaken: every command that finds the session expired queues behind the one
// refresh under way and then finds the fresh session.
class FifoMutex {
 public:
  void lock() {
    std::unique_lock guard(mutex_);
    const std::uint64_t ticket = next_ticket_++;
    turn_.wait(guard, [&] { return now_serving_ == ticket; });
  }
  void unlock() {
    {
      std::lock_guard guard(mutex_);
      ++now_serving_;
    }
    turn_.notify_all();
  }
  // How many hold or wait for the permit.
  [[nodiscard]] std::uint64_t queue_length() {
    std::lock_guard guard(mutex_);
    return next_ticket_ - now_serving_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable turn_;
  std::uint64_t next_ticket_ = 0;
  std::uint64_t now_serving_ = 0;
};

}  // namespace qv
