#include "shell/main_queue.h"

#include <glib.h>

#include <set>
#include <vector>

#include "shell/callback_guard.h"

namespace qv::shell {

// The deliveries not yet done, and the jobs that wait for some of them. A job waits for the
// tickets issued before it came to run; tickets come back in any order (each page runs its own
// events in order, but pages run side by side).
struct MainQueue::Deliveries {
  std::mutex mutex;
  std::uint64_t issued = 0;
  std::set<std::uint64_t> open;
  std::deque<std::pair<std::uint64_t, std::function<void()>>> waiting;  // (last ticket before it, job)

  // The jobs no open ticket holds back any more, in their order.
  std::vector<std::function<void()>> ready() {
    std::vector<std::function<void()>> out;
    std::uint64_t oldest_open = open.empty() ? issued + 1 : *open.begin();
    while (!waiting.empty() && waiting.front().first < oldest_open) {
      out.push_back(std::move(waiting.front().second));
      waiting.pop_front();
    }
    return out;
  }
};

MainQueue::Delivery::~Delivery() {
  std::shared_ptr<Deliveries> deliveries = deliveries_.lock();
  if (!deliveries) return;
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(deliveries->mutex);
    deliveries->open.erase(ticket_);
    ready = deliveries->ready();
  }
  for (auto& job : ready) guarded("main-loop job", job);
}

MainQueue::MainQueue() : deliveries_(std::make_shared<Deliveries>()) {}

MainQueue::~MainQueue() {
  std::lock_guard lock(mutex_);
  if (source_ != 0) g_source_remove(source_);
  jobs_.clear();
}

void MainQueue::post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  // One wake-up at a time: the drain takes every job queued so far, so order is kept.
  if (source_ == 0) source_ = g_idle_add_full(G_PRIORITY_DEFAULT, &MainQueue::drain, this, nullptr);
}

void MainQueue::after_deliveries(std::function<void()> job) {
  {
    std::lock_guard lock(deliveries_->mutex);
    if (!deliveries_->open.empty() || !deliveries_->waiting.empty()) {
      deliveries_->waiting.emplace_back(deliveries_->issued, std::move(job));
      return;
    }
  }
  job();
}

MainQueue::Delivery MainQueue::start_delivery() {
  std::lock_guard lock(deliveries_->mutex);
  std::uint64_t ticket = ++deliveries_->issued;
  deliveries_->open.insert(ticket);
  return Delivery(deliveries_, ticket);
}

bool MainQueue::idle() {
  std::lock_guard lock(mutex_);
  return jobs_.empty();
}

int MainQueue::drain(void* raw) {
  auto* self = static_cast<MainQueue*>(raw);
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(self->mutex_);
    batch.swap(self->jobs_);
    self->source_ = 0;
  }
  // One job that throws must not take the rest, or the loop, with it.
  for (auto& job : batch) guarded("main-loop job", job);
  return G_SOURCE_REMOVE;
}

}  // namespace qv::shell
