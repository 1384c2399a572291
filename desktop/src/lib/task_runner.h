#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <mutex>
#include <string>

namespace qv {

// Runs detached tasks, each on a thread of its own while fewer than `max_threads` are busy, and
// queues the rest until a thread comes free. A task may block on the network or the disk for
// minutes (an event stream, a sign-in); the bound is set well above the number of such tasks a
// user has going, so quick tasks still find a thread, while a flood of calls cannot exhaust the
// process. A task that throws ends the process.
class TaskRunner {
 public:
  // Starts `body` on a new detached thread; throws std::system_error when no thread can be made.
  using ThreadStarter = std::function<void(std::function<void()> body)>;

  static constexpr std::size_t kDefaultMaxThreads = 64;

  explicit TaskRunner(std::size_t max_threads = kDefaultMaxThreads, ThreadStarter start = {});
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;
  // Waits for the tasks already handed over to finish.
  ~TaskRunner();

  // Hands `task` over. Fails, without running it, only when no thread is running tasks and none
  // can be started; otherwise the task runs now or once a busy thread is done.
  [[nodiscard]] std::expected<void, std::string> spawn(std::function<void()> task);

  // The threads running tasks now, and the tasks waiting for one.
  [[nodiscard]] std::size_t threads() const;
  [[nodiscard]] std::size_t queued() const;

 private:
  struct Queued {
    std::uint64_t id = 0;
    std::function<void()> task;
  };

  void work();

  const std::size_t max_threads_;
  ThreadStarter start_;
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<Queued> queue_;
  std::size_t threads_ = 0;
  std::uint64_t next_id_ = 1;
};

// The process's task runtime, never torn down: detached tasks may still run while it exits.
[[nodiscard]] TaskRunner& task_runtime();

// Starts a detached task on the process's runtime.
[[nodiscard]] std::expected<void, std::string> spawn_task(std::function<void()> task);

}  // namespace qv
