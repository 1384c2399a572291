// The round trip of a quick command from the page to native code and back, against a bare
// WebKitGTK script-message round trip. Both loops run in the page and time themselves; the page's
// clock counts whole milliseconds, so each figure is the mean of a batch of 100 sequential calls.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/shell/bench_support.h"
#include "tests/e2e/harness.h"

namespace {

constexpr int kCalls = 8000;

std::vector<double> bare_round_trips(const std::string& display) {
  std::string command = "DISPLAY=" + display + " " + QV_BARE_WEBVIEW + " round-trip " + std::to_string(kCalls);
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  std::array<char, 65536> buffer{};
  while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  if (pipe != nullptr) ::pclose(pipe);
  auto parsed = nlohmann::json::parse(output, nullptr, false);
  return parsed.is_array() ? parsed.get<std::vector<double>>() : std::vector<double>{};
}

void report(const char* name, const std::vector<double>& ms) {
  std::printf("round trip: %-28s median %6.1f us   p99 %6.1f us   (%zu batches of 100)\n", name,
              qv::bench::percentile(ms, 0.5) * 1000, qv::bench::percentile(ms, 0.99) * 1000, ms.size());
}

}  // namespace

int main() {
  auto program = qv::e2e::Program::start();
  if (!program) return 0;
  nlohmann::json times = program->execute_async(R"(
    const done = arguments[arguments.length - 1];
    const n = arguments[0];
    (async () => {
      const invoke = window.__QUORVANE_INTERNALS__.invoke;
      for (let i = 0; i < 200; ++i) await invoke('show_cases', {});
      const times = [];
      for (let b = 0; b < n / 100; ++b) {
        const t = performance.now();
        for (let i = 0; i < 100; ++i) await invoke('show_cases', {});
        times.push((performance.now() - t) / 100);
      }
      done(times);
    })();
  )", nlohmann::json::array({kCalls}));
  std::vector<double> ours = times.is_array() ? times.get<std::vector<double>>() : std::vector<double>{};
  std::vector<double> bare = bare_round_trips(program->display());
  if (ours.empty() || bare.empty()) {
    std::printf("round trip: no figures (ours %zu, bare %zu)\n", ours.size(), bare.size());
    return 0;
  }
  report("quick command (show_cases)", ours);
  report("bare script message", bare);
  std::printf("round trip: median ratio %.2fx (target 1.2x or less)\n",
              qv::bench::percentile(ours, 0.5) / qv::bench::percentile(bare, 0.5));
  return 0;
}
