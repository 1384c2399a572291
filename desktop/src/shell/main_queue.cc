#include "shell/main_queue.h"

#include <glib.h>

#include "shell/callback_guard.h"

namespace qv::shell {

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
