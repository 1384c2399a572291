/*
 * Checks the thread bound, the queueing and the handling of failed thread starts. Injected
 * starters count the threads or refuse to make them, and Gate holds tasks at a known point so that
 * the counts can be read while nothing moves.
 */
#include "lib/task_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace qv {
namespace {

using namespace std::chrono_literals;

// A gate that blocked tasks wait at, and a count of those that have passed it.
class Gate {
 public:
  void wait_open() {
    std::unique_lock lock(mutex_);
    // Announced before blocking, so a test can wait until a given number of tasks are held here.
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    --waiting_;
    ++passed_;
    changed_.notify_all();
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits, with a generous deadline, until `test` holds over (waiting, passed).
  template <typename Test>
  bool until(Test test) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 60s, [&] { return test(waiting_, passed_); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int waiting_ = 0;
  int passed_ = 0;
};

TEST(TaskRunner, AFloodOfBlockingTasksHoldsToTheBoundAndQueuesTheRest) {
  constexpr int kTasks = 200;
  std::atomic<int> started_threads{0};
  // Declared before the runner, so it outlives every task that refers to it.
  Gate gate;
  {
    TaskRunner runner(4, [&](std::function<void()> body) {
      ++started_threads;
      std::thread(std::move(body)).detach();
    });
    for (int i = 0; i < kTasks; ++i) ASSERT_TRUE(runner.spawn([&] { gate.wait_open(); }));
    // Once four tasks are blocked, the other 196 must be queued and the figures below cannot
    // change until the gate opens.
    ASSERT_TRUE(gate.until([](int waiting, int) { return waiting == 4; }));
    EXPECT_EQ(runner.threads(), 4u);
    EXPECT_EQ(runner.queued(), static_cast<std::size_t>(kTasks - 4));
    EXPECT_EQ(started_threads.load(), 4);
    gate.open();
    ASSERT_TRUE(gate.until([](int, int passed) { return passed == kTasks; }));
  }  // the runner waits for its threads to finish
  // The queued tasks ran on the threads already there.
  EXPECT_EQ(started_threads.load(), 4);
}

TEST(TaskRunner, ATaskThatCannotGetAThreadIsRefusedUnrunWhenNoneIsRunning) {
  bool ran = false;
  TaskRunner runner(8, [](std::function<void()>) {
    // Stands in for a system that has no threads left to give.
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread");
  });
  auto started = runner.spawn([&] { ran = true; });
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().find("no thread could be started"), std::string::npos) << started.error();
  EXPECT_FALSE(ran);
  EXPECT_EQ(runner.threads(), 0u);
  EXPECT_EQ(runner.queued(), 0u);
}

TEST(TaskRunner, WhenNoFurtherThreadCanBeMadeABusyOneTakesTheTaskLater) {
  Gate gate;
  std::atomic<int> starts{0};
  std::atomic<int> later{0};
  {
    TaskRunner runner(8, [&](std::function<void()> body) {
      // Only the first start succeeds; each later attempt throws.
      if (starts++ > 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      std::thread(std::move(body)).detach();
    });
    ASSERT_TRUE(runner.spawn([&] { gate.wait_open(); }));
    // The one thread must be busy first, or it could take some of the ten tasks before they are
    // counted.
    ASSERT_TRUE(gate.until([](int waiting, int) { return waiting == 1; }));
    // Each spawn reports success although its thread start fails, because the blocked thread will
    // reach the task.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(runner.spawn([&] { ++later; }));
    EXPECT_EQ(runner.queued(), 10u);
    gate.open();
  }
  // Leaving the block waited for the thread to empty the queue, so no further wait is needed.
  EXPECT_EQ(later.load(), 10);
}

}  // namespace
}  // namespace qv
