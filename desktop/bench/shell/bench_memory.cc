// Memory with the cases window and one case open: private dirty and proportional set size over
// the window program and every WebKit process under it, read from /proc/<pid>/smaps_rollup,
// against a bare WebKitGTK window that shows the same two pages of the same front end the same
// way: first the sign-in screen that a fresh program shows, then the case in a second window,
// the first hidden. WebKit runs as users run it (compositing on). Measured in turn, each
// started afresh; what each process holds goes to the log.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/shell/bench_support.h"

namespace {

using namespace std::chrono_literals;
using qv::bench::DrivenWindow;
using qv::bench::Json;
using qv::bench::Memory;

constexpr const char* kMatter = "sample-harlow-v-brightline";
constexpr const char* kCaseSuffix = "view=case&matter=sample-harlow-v-brightline";
constexpr int kRounds = 7;
constexpr double kTarget = 1.05;

// Once both pages have drawn, memory is read until two readings half a second apart agree
// within 1% (the pages' own timers keep it moving a little), for at most ten seconds.
std::optional<Memory> settled(const DrivenWindow& window) {
  Memory last = qv::bench::memory_of(window.program_processes());
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(500ms);
    Memory now = qv::bench::memory_of(window.program_processes());
    bool steady = std::abs(now.pss_kib - last.pss_kib) <= now.pss_kib / 100;
    last = now;
    if (steady) break;
  }
  if (last.pss_kib == 0) return std::nullopt;
  return last;
}

// What each side held by mapping at each reading, for the log.
std::vector<std::map<std::string, Memory>> mappings[2];

// The median of each mapping's figures over the readings of one side (a mapping missing from a
// reading counts as nothing there).
std::map<std::string, Memory> median_mappings(const std::vector<std::map<std::string, Memory>>& readings) {
  std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> figures;
  for (const auto& reading : readings) {
    for (const auto& [name, memory] : reading) figures[name];
  }
  for (auto& [name, values] : figures) {
    for (const auto& reading : readings) {
      auto found = reading.find(name);
      values.first.push_back(found != reading.end() ? static_cast<double>(found->second.private_dirty_kib) : 0);
      values.second.push_back(found != reading.end() ? static_cast<double>(found->second.pss_kib) : 0);
    }
  }
  std::map<std::string, Memory> medians;
  for (const auto& [name, values] : figures) {
    medians[name] = {static_cast<long>(qv::bench::median(values.first)), static_cast<long>(qv::bench::median(values.second))};
  }
  return medians;
}

std::optional<Memory> measure(const qv::bench::Environment& environment, bool program) {
  auto window = program ? DrivenWindow::start(environment, QV_PROGRAM_PATH, {"--automation"})
                        : DrivenWindow::start(environment, QV_BARE_WEBVIEW,
                                              {qv::bench::front_end_folder().string(), qv::bench::kSignInPage});
  Json sign_in = Json::array({qv::bench::kSignInScreen});
  if (!window || !window->wait_for(qv::bench::kContentfulPaintProbe, 30s, sign_in)) return std::nullopt;
  if (program) {
    window->execute_async(
        "const done = arguments[arguments.length - 1];"
        "window.__QUORVANE_INTERNALS__.invoke('open_case', {matterId: arguments[0], title: 'Harlow v. Brightline'})"
        "  .then(() => done(true), (error) => done(error));",
        Json::array({kMatter}));
  } else {
    window->execute_async(
        "const done = arguments[arguments.length - 1];"
        "window.webkit.messageHandlers.open.postMessage('bare://localhost/index.html?' + arguments[0])"
        "  .then(() => done(true), (error) => done(String(error)));",
        Json::array({kCaseSuffix}));
  }
  if (!window->switch_to_window(kCaseSuffix, 20s) || !window->wait_for(qv::bench::kFirstViewProbe, 30s)) {
    return std::nullopt;
  }
  std::optional<Memory> memory = settled(*window);
  std::fprintf(stderr, "memory, %s: %s\n", program ? "quorvane" : "bare webview",
               qv::bench::memory_breakdown(window->program_processes()).c_str());
  mappings[program ? 0 : 1].push_back(qv::bench::memory_by_mapping(window->program_processes()));
  return memory;
}

}  // namespace

// A file written a moment ago (the build's newest binaries) sits in the page cache as dirty pages
// until it is written back, and a process that maps it counts those pages as its own private
// dirty memory: written back first, both sides map clean files, as an installed program does.
void write_back(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ::fsync(fd);
    ::close(fd);
  }
}

int main() {
  write_back({QV_PROGRAM_PATH, QV_BARE_WEBVIEW});
  auto environment = qv::bench::Environment::start(qv::bench::Compositing::as_users_run);
  if (!environment) {
    qv::bench::print_skipped("memory", "no display");
    return 0;
  }
  std::vector<double> our_dirty, our_pss, bare_dirty, bare_pss;
  for (int round = 0; round < kRounds; ++round) {
    for (bool program : round % 2 == 0 ? std::vector<bool>{true, false} : std::vector<bool>{false, true}) {
      std::optional<Memory> memory = measure(*environment, program);
      if (!memory) continue;
      (program ? our_dirty : bare_dirty).push_back(memory->private_dirty_kib / 1024.0);
      (program ? our_pss : bare_pss).push_back(memory->pss_kib / 1024.0);
    }
  }
  if (our_pss.size() < kRounds / 2 + 1 || bare_pss.size() < kRounds / 2 + 1) {
    qv::bench::print_skipped("memory, cases window and one case open", "a window did not show both pages");
    return 0;
  }
  std::fprintf(stderr, "memory, where quorvane holds more (+) or less (-) than the bare webview, medians by mapping:\n%s",
               qv::bench::mapping_differences(median_mappings(mappings[0]), median_mappings(mappings[1])).c_str());
  std::string rounds = " (median of " + std::to_string(std::min(our_pss.size(), bare_pss.size())) + ")";
  qv::bench::print_ratio("memory, cases window and one case open, private dirty" + rounds,
                         {"quorvane", qv::bench::median(our_dirty), "MiB"},
                         {"bare webview with the same pages", qv::bench::median(bare_dirty), "MiB"}, kTarget);
  qv::bench::print_ratio("memory, cases window and one case open, PSS" + rounds,
                         {"quorvane", qv::bench::median(our_pss), "MiB"},
                         {"bare webview with the same pages", qv::bench::median(bare_pss), "MiB"}, kTarget);
  return 0;
}
