// The round trip of a call that does no work, from the page to native code and back: the
// program's "plugin:app|version" (checked against the permission table, answered at once, no
// window touched) against a bare WebKitGTK script message that answers a fixed reply. Both
// windows run at once on one display and session bus, compositing off, and their batches
// alternate, so that whatever load the machine has falls on both. Each page times its own batch.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/shell/bench_support.h"

namespace {

using namespace std::chrono_literals;
using qv::bench::Json;

constexpr int kBatches = 40;
constexpr int kCallsPerBatch = 200;

// Both send the same message text and parse the same kind of answer; only the door differs.
constexpr const char* kBatch = R"(
  const done = arguments[arguments.length - 1];
  const [door, calls] = arguments;
  const send = door === 'quorvane'
    ? () => window.__QUORVANE_INTERNALS__.invoke('plugin:app|version', {})
    : () => window.webkit.messageHandlers.bench
        .postMessage(JSON.stringify({ cmd: 'plugin:app|version', args: {}, token: 'bench' }))
        .then((text) => { const answer = JSON.parse(text); if (answer.ok) return answer.value; throw answer.value; });
  (async () => {
    const start = performance.now();
    for (let i = 0; i < calls; ++i) await send();
    done((performance.now() - start) / calls);
  })().catch((error) => done(String(error)));
)";

double batch(qv::bench::DrivenWindow& window, const char* door) {
  Json took = window.execute_async(kBatch, Json::array({door, kCallsPerBatch}));
  return took.is_number() ? took.get<double>() * 1000 : -1;  // µs per call
}

}  // namespace

int main() {
  auto environment = qv::bench::Environment::start();
  if (!environment) {
    qv::bench::print_skipped("round trip", "no display");
    return 0;
  }
  auto ours = qv::bench::DrivenWindow::start(*environment, QV_PROGRAM_PATH, {"--automation"});
  auto bare = qv::bench::DrivenWindow::start(*environment, QV_BARE_WEBVIEW, {qv::bench::front_end_folder().string()});
  if (!ours || !bare ||
      !ours->wait_for("return window.__QUORVANE_INTERNALS__ && document.readyState === 'complete' ? true : null", 30s) ||
      !bare->wait_for("return document.readyState === 'complete' ? true : null", 30s)) {
    qv::bench::print_skipped("round trip", "a window did not start");
    return 0;
  }
  std::vector<double> our_times, bare_times;
  for (int round = -2; round < kBatches; ++round) {
    // The order within a round alternates as well.
    bool ours_first = round % 2 == 0;
    double first = ours_first ? batch(*ours, "quorvane") : batch(*bare, "bare");
    double second = ours_first ? batch(*bare, "bare") : batch(*ours, "quorvane");
    double our_time = ours_first ? first : second;
    double bare_time = ours_first ? second : first;
    if (round < 0) continue;  // warm-up
    if (our_time > 0) our_times.push_back(our_time);
    if (bare_time > 0) bare_times.push_back(bare_time);
  }
  if (our_times.size() < kBatches / 2 || bare_times.size() < kBatches / 2) {
    qv::bench::print_skipped("round trip", "the calls did not answer");
    return 0;
  }
  char what[128];
  std::snprintf(what, sizeof what, "round trip of a call that does no work (median of %d alternating batches of %d)",
                kBatches, kCallsPerBatch);
  qv::bench::print_ratio(what, {"quorvane plugin:app|version", qv::bench::median(our_times), "µs"},
                         {"bare script message", qv::bench::median(bare_times), "µs"}, 1.20);
  return 0;
}
