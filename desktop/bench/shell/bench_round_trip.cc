// The round trip of a call from the page to native code and back, as wall time per call (the
// page's own clock) and as processor time per call (every thread of the window program and of
// the WebKit processes under it):
//   "plugin:app|version": checked against the permission table, answered at once;
//   "show_cases": one of the program's own commands, through the permission table and the
//   dispatcher to the main thread, which brings the cases window forward and answers;
// each against a bare WebKitGTK script message that answers a fixed reply. Only one window runs
// at a time: each round starts the program and the bare window in turn (the order alternating
// round by round) on one display and session bus, and times a few batches in each, so neither
// is measured while the other draws or sits hidden behind it.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/shell/bench_support.h"

namespace {

using namespace std::chrono_literals;
using qv::bench::Json;

constexpr int kRounds = 9;
constexpr int kBatchesPerRound = 3;
constexpr int kCallsPerBatch = 400;
constexpr double kTarget = 1.15;

// Both send a message of the same shape and parse the same kind of answer; only the door differs.
constexpr const char* kBatch = R"(
  const done = arguments[arguments.length - 1];
  const [door, command, calls] = arguments;
  const send = door === 'quorvane'
    ? () => window.__QUORVANE_INTERNALS__.invoke(command, {})
    : () => window.webkit.messageHandlers.bench
        .postMessage(JSON.stringify({ cmd: command, args: {}, token: 'bench' }))
        .then((text) => { const answer = JSON.parse(text); if (answer.ok) return answer.value; throw answer.value; });
  (async () => {
    const start = performance.now();
    for (let i = 0; i < calls; ++i) await send();
    done((performance.now() - start) / calls);
  })().catch((error) => done(String(error)));
)";

struct PerCall {
  std::vector<double> wall_us;
  std::vector<double> cpu_us;
};

// One batch: wall time per call as the page measured it, processor time per call as the
// processes' clocks moved over the whole batch.
void batch(qv::bench::DrivenWindow& window, const char* door, const std::string& command, PerCall& into) {
  std::vector<pid_t> processes = window.program_processes();
  double cpu_before = qv::bench::cpu_seconds_of(processes);
  Json took = window.execute_async(kBatch, Json::array({door, command, kCallsPerBatch}));
  double cpu_after = qv::bench::cpu_seconds_of(processes);
  if (!took.is_number()) {
    std::fprintf(stderr, "round trip %s %s: %s\n", door, command.c_str(), took.dump().c_str());
    return;
  }
  into.wall_us.push_back(took.get<double>() * 1000);
  into.cpu_us.push_back((cpu_after - cpu_before) * 1e6 / kCallsPerBatch);
}

struct Side {
  std::string binary;
  std::vector<std::string> args;
  const char* door;
  std::string ready;
  std::map<std::string, PerCall> results;  // by command
};

void run_round(const qv::bench::Environment& environment, Side& side, bool counted) {
  auto window = qv::bench::DrivenWindow::start(environment, side.binary, side.args);
  if (!window || !window->wait_for(side.ready, 30s)) {
    std::fprintf(stderr, "round trip: %s did not start\n", side.binary.c_str());
    return;
  }
  for (const char* command : {"plugin:app|version", "show_cases"}) {
    PerCall warm_up;
    batch(*window, side.door, command, warm_up);
    PerCall& into = side.results[command];
    for (int i = 0; i < kBatchesPerRound && counted; ++i) batch(*window, side.door, command, into);
  }
}

}  // namespace

int main() {
  auto environment = qv::bench::Environment::start();
  if (!environment) {
    qv::bench::print_skipped("round trip", "no display");
    return 0;
  }
  constexpr const char* kPageReady = "return document.readyState === 'complete' ? true : null";
  Side ours{QV_PROGRAM_PATH,
            {"--automation"},
            "quorvane",
            "return window.__QUORVANE_INTERNALS__ && document.readyState === 'complete' ? true : null",
            {}};
  Side bare{QV_BARE_WEBVIEW, {qv::bench::front_end_folder().string(), qv::bench::kSignInPage}, "bare", kPageReady, {}};
  // A first round that is not counted fills the caches and the profile folders.
  for (int round = -1; round < kRounds; ++round) {
    bool ours_first = round % 2 == 0;
    run_round(*environment, ours_first ? ours : bare, round >= 0);
    run_round(*environment, ours_first ? bare : ours, round >= 0);
  }
  for (const char* command : {"plugin:app|version", "show_cases"}) {
    const PerCall& mine = ours.results[command];
    // The bare side answers every command alike, with one fixed reply, in batches timed in
    // turn with these.
    const PerCall& reference = bare.results[command];
    if (mine.wall_us.size() < kRounds || reference.wall_us.size() < kRounds) {
      qv::bench::print_skipped(std::string("round trip of ") + command, "the calls did not answer");
      continue;
    }
    std::string counts = " (median of " + std::to_string(std::min(mine.wall_us.size(), reference.wall_us.size())) +
                         " batches of " + std::to_string(kCallsPerBatch) + ", one window at a time)";
    std::string label = std::string("quorvane ") + command;
    qv::bench::print_ratio(std::string("round trip of ") + command + ", wall time per call" + counts,
                           {label, qv::bench::median(mine.wall_us), "µs"},
                           {"bare script message", qv::bench::median(reference.wall_us), "µs"}, kTarget);
    qv::bench::print_ratio(std::string("round trip of ") + command + ", processor time per call" + counts,
                           {label, qv::bench::median(mine.cpu_us), "µs"},
                           {"bare script message", qv::bench::median(reference.cpu_us), "µs"}, kTarget);
  }
  return 0;
}
