/*
 * Stands in for the application in tests, holding windows in a map and recording what is asked of
 * it. Window calls change `windows` and append to `log` without taking the mutex, so they belong
 * on one thread. Posting, emitting and exiting do take it, so those may come from other threads.
 * Posted jobs stay queued until the test calls `run_posted`, which runs them on the calling
 * thread.
 */
#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "lib/app_handle.h"
#include "lib/written_record.h"

namespace qv::testing {

// An application without a display: windows are records, posted jobs wait for `run_posted`,
// events are collected.
class FakeApp : public AppHandle {
 public:
  struct FakeWindow {
    WindowDefinition definition;
    bool visible = true;
    bool minimized = false;
    bool focused = false;
  };

  bool has_window(std::string_view label) const override { return windows.contains(std::string(label)); }
  std::vector<std::string> window_labels() const override {
    std::vector<std::string> labels;
    // Labels come out in sorted order, because the map is ordered by key, and not in order of
    // creation.
    for (const auto& [label, window] : windows) labels.push_back(label);
    return labels;
  }
  std::expected<void, std::string> create_window(const WindowDefinition& definition) override {
    if (fail_next_create) {
      // The flag is cleared as it is used, so one setting fails one creation and the next goes
      // through. A failed creation adds nothing to `log`.
      fail_next_create = false;
      return std::unexpected("the window could not be created");
    }
    if (has_window(definition.label)) return std::unexpected("label in use");
    // Only the definition is given, so a new window starts visible, not minimized and not focused.
    windows[definition.label] = FakeWindow{definition};
    log.push_back("create " + definition.label);
    return {};
  }
  // With an unknown label no window changes, but the call is still logged; the same holds for
  // show, focus, hide and destroy.
  void unminimize_window(std::string_view label) override { with(label, [](FakeWindow& w) { w.minimized = false; }); log.push_back("unminimize " + std::string(label)); }
  void show_window(std::string_view label) override { with(label, [](FakeWindow& w) { w.visible = true; }); log.push_back("show " + std::string(label)); }
  void focus_window(std::string_view label) override {
    // Focus is taken from every window first, so at most one holds it afterwards, and none does if
    // the label is unknown.
    for (auto& [name, window] : windows) window.focused = false;
    with(label, [](FakeWindow& w) { w.focused = true; });
    log.push_back("focus " + std::string(label));
  }
  void hide_window(std::string_view label) override { with(label, [](FakeWindow& w) { w.visible = false; }); log.push_back("hide " + std::string(label)); }
  void destroy_window(std::string_view label) override { windows.erase(std::string(label)); log.push_back("destroy " + std::string(label)); }
  std::expected<void, std::string> print_window(std::string_view label) override {
    if (!has_window(label)) return std::unexpected("no such window");
    log.push_back("print " + std::string(label));
    return {};
  }
  void post(std::function<void()> job) override {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(job));
    changed_.notify_all();
  }
  void emit(std::string_view event, Json payload) override {
    std::lock_guard lock(mutex_);
    // Kept as the page would read it.
    events.push_back({std::string(event), page_value(payload)});
    changed_.notify_all();
  }
  void exit(int status) override {
    std::lock_guard lock(mutex_);
    exit_status = status;
    changed_.notify_all();
  }

  void run_posted() {
    std::deque<std::function<void()>> jobs;
    {
      std::lock_guard lock(mutex_);
      // The queue is swapped out under the lock and run without it, so a job may itself call
      // `post`, which would otherwise deadlock on the mutex. Such a new job waits for the next
      // `run_posted`.
      jobs.swap(posted_);
    }
    for (auto& job : jobs) job();
  }

  std::map<std::string, FakeWindow> windows;
  std::vector<std::string> log;
  std::vector<std::pair<std::string, Json>> events;
  std::optional<int> exit_status;
  bool fail_next_create = false;

 private:
  // Applies `f` to the window with this label and does nothing when there is none.
  template <typename F>
  void with(std::string_view label, F&& f) {
    auto it = windows.find(std::string(label));
    if (it != windows.end()) f(it->second);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace qv::testing
