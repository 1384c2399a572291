// Memory with the cases window and one case open: private dirty and proportional set size over
// the window program and every WebKit process under it, read from /proc/<pid>/smaps_rollup,
// against a bare WebKitGTK window that shows the same two pages of the same front end the same
// way: first the sign-in screen that a fresh program shows, then the case in a second window,
// the first hidden. WebKit runs as users run it (compositing on). Measured in turn, each
// started afresh; what each process holds goes to the log.
#include <algorithm>
#include <cmath>
#include <cstdio>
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
  return memory;
}

}  // namespace

int main() {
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
  std::string rounds = " (median of " + std::to_string(std::min(our_pss.size(), bare_pss.size())) + ")";
  qv::bench::print_ratio("memory, cases window and one case open, private dirty" + rounds,
                         {"quorvane", qv::bench::median(our_dirty), "MiB"},
                         {"bare webview with the same pages", qv::bench::median(bare_dirty), "MiB"}, kTarget);
  qv::bench::print_ratio("memory, cases window and one case open, PSS" + rounds,
                         {"quorvane", qv::bench::median(our_pss), "MiB"},
                         {"bare webview with the same pages", qv::bench::median(bare_pss), "MiB"}, kTarget);
  return 0;
}
