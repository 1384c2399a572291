/*
 * Runs tasks on a bounded set of threads fed from one queue. spawn queues a task and adds a thread
 * while the bound allows; each thread stays in work until it finds the queue empty. The queue and
 * the thread count share mutex_, and the destructor waits for that count to reach zero.
 */
#include "lib/task_runner.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace qv {
namespace {

void start_detached_thread(std::function<void()> body) { std::thread(std::move(body)).detach(); }

}  // namespace

// A bound of 0 is raised to 1, since otherwise no task would ever get a thread.
TaskRunner::TaskRunner(std::size_t max_threads, ThreadStarter start)
    : max_threads_(std::max<std::size_t>(max_threads, 1)),
      start_(start ? std::move(start) : ThreadStarter(&start_detached_thread)) {}

TaskRunner::~TaskRunner() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return threads_ == 0; });
}

std::expected<void, std::string> TaskRunner::spawn(std::function<void()> task) {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = next_id_++;
    // Queued first: a thread that cannot be made must not take the task down with it.
    queue_.push_back(Queued{id, std::move(task)});
    if (threads_ >= max_threads_) return {};
    // Counted before the lock is released, so concurrent calls cannot exceed the bound.
    ++threads_;
  }
  std::string failure;
  try {
    start_([this] { work(); });
    return {};
  } catch (const std::system_error& error) {
    failure = error.what();
  }
  std::lock_guard lock(mutex_);
  --threads_;
  // A running thread takes the task when it is done with its own; with none, nothing ever would.
  if (threads_ > 0) return {};
  auto it = std::find_if(queue_.begin(), queue_.end(), [id](const Queued& q) { return q.id == id; });
  // Another thread took the task in the meantime, so it counts as handed over.
  if (it == queue_.end()) return {};
  queue_.erase(it);
  if (threads_ == 0) finished_.notify_all();
  return std::unexpected("no thread could be started for the task: " + failure);
}

void TaskRunner::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) {
        // The empty check and the count change under one lock, so a task queued meanwhile is
        // either seen here or gets a new thread.
        if (--threads_ == 0) finished_.notify_all();
        return;
      }
      task = std::move(queue_.front().task);
      queue_.pop_front();
    }
    // Runs without the lock, so a task may itself call spawn.
    task();
  }
}

std::size_t TaskRunner::threads() const {
  std::lock_guard lock(mutex_);
  return threads_;
}

std::size_t TaskRunner::queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

TaskRunner& task_runtime() {
  static TaskRunner* runtime = new TaskRunner();
  return *runtime;
}

std::expected<void, std::string> spawn_task(std::function<void()> task) { return task_runtime().spawn(std::move(task)); }

}  // namespace qv
