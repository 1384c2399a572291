#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "server/clock.h"

namespace qv::testing {

// A monotonic clock that moves only when told to, or by what its sleepers ask for.
class FakeClock final : public Clock {
 public:
  TimePoint now() override { return TimePoint(std::chrono::nanoseconds(ticks_.load())); }
  // Moves the clock by the whole duration but also lets a moment of real time pass, so that
  // other threads (a browser on its way to the callback) get to run before a waiter's deadline
  // comes round, however loaded the machine is.
  void sleep_for(std::chrono::milliseconds duration) override {
    advance(duration);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void advance(std::chrono::nanoseconds by) { ticks_ += by.count(); }

 private:
  // Far from zero, so that an instant before "now" is still representable.
  std::atomic<std::int64_t> ticks_{std::chrono::nanoseconds(std::chrono::hours(24 * 365)).count()};
};

}  // namespace qv::testing
