#include "server/fifo_mutex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace qv {
namespace {

// Each thread asks only once the one before it is queued, so the order of asking is known.
TEST(FifoMutex, GrantsThePermitInTheOrderAsked) {
  FifoMutex mutex;
  mutex.lock();
  std::vector<int> order;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      mutex.lock();
      order.push_back(i);
      mutex.unlock();
    });
    while (mutex.queue_length() != static_cast<std::uint64_t>(i) + 2) std::this_thread::yield();
  }
  mutex.unlock();
  for (auto& t : threads) t.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(mutex.queue_length(), 0u);
}

}  // namespace
}  // namespace qv
