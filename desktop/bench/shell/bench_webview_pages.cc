// Front-end benchmark pages run in WebKitGTK, the program's own web engine, rather than in
// chromium: those whose cost depends on the engine the program ships with (typing in the
// composer). scripts/bench builds the pages into the folder named by QV_BENCH_PAGES (web/bench's
// `--build-only`); a bare WebKitGTK window serves that folder and each page times its cases as
// it does in chromium. A page's key cases get real key events, sent to the window through the
// driver's actions (WebKit turns them into the window's own key events), one at a time; its lag
// cases get keys at a steady pace.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/shell/bench_support.h"
#include "bench/shell/bench_thread_time.h"

namespace {

using namespace std::chrono_literals;
using qv::bench::Json;

// Each page with the window size it is timed at: the typing pages for the program's windows are
// laid out for a window as large as the one chromium gives every page (web/bench/run.mjs), the
// first at the bare window's own size, as it has always been timed.
struct Page {
  std::string name;
  int width = 0;  // 0: the window's own size
  int height = 0;
};
const std::vector<Page> kPages = {{"composerKeystroke"}, {"composerPastedBrief", 1440, 900}, {"composerWindows", 1440, 900}};

int rounds() {
  const char* value = std::getenv("QV_BENCH_ROUNDS");
  int n = value != nullptr ? std::atoi(value) : 0;
  return n > 0 ? n : 15;
}

double epoch_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One key pressed and let go, as a keyboard sends it to the window.
void press_key(qv::bench::DrivenWindow& window) {
  Json keys = {{"type", "key"},
               {"id", "keyboard"},
               {"actions", Json::array({{{"type", "keyDown"}, {"value", "a"}}, {{"type", "keyUp"}, {"value", "a"}}})}};
  window.command("POST", "/actions", {{"actions", Json::array({keys})}});
}

// Runs a promise-returning call on the page's benchmarks; a rejection comes back as its text.
Json page_call(qv::bench::DrivenWindow& window, const std::string& call, const Json& args = Json::array()) {
  return window.execute_async(
      "const done = arguments[arguments.length - 1];"
      "Promise.resolve().then(() => window.__qvBench." + call + ").then((value) => done({value: value ?? null}),"
      " (error) => done({error: String(error)}));",
      args);
}

void print_result(const Json& result, const std::string& page) {
  std::optional<double> target;
  if (result["target"].is_number()) target = result["target"].get<double>();
  qv::bench::print_ratio(result.value("name", page) + " in WebKitGTK (median of " + std::to_string(result.value("rounds", 0)) + ")",
                         {"quorvane", result.value("runMs", 0.0), "ms"},
                         {result.value("referenceLabel", std::string("reference")), result.value("referenceMs", 0.0), "ms"},
                         target);
}

// The page's key cases: one key at a time into either side, the sides in turn.
void run_keys(qv::bench::DrivenWindow& window, const std::string& page) {
  Json cases = window.execute("return window.__qvBench.keyCases ? window.__qvBench.keyCases() : [];");
  if (!cases.is_array()) return;
  for (const Json& entry : cases) {
    const std::string name = entry.value("name", page);
    const int warmup = entry.value("warmup", 2);
    const auto processes = window.program_processes();
    std::map<std::string, double> used[2];  // the run's, the reference's
    const double load = qv::bench::load_average();
    for (int round = -warmup; round < rounds(); ++round) {
      const bool run_first = round % 2 == 0;
      for (const char* side : {run_first ? "run" : "reference", run_first ? "reference" : "run"}) {
        Json armed = page_call(window, "armKey(arguments[0], arguments[1], arguments[2])", Json::array({name, side, round >= 0}));
        if (!armed.contains("value")) {
          return qv::bench::print_skipped(name + " in WebKitGTK", armed.is_object() ? armed.value("error", "not armed") : "not armed");
        }
        auto before = qv::bench::thread_times(processes);
        // A key that never arrives shows as the page's answer that it made no change.
        press_key(window);
        Json timed = page_call(window, "keyTime()");
        if (!timed.contains("value")) return qv::bench::print_skipped(name + " in WebKitGTK", timed.value("error", "no time"));
        if (round >= 0) qv::bench::add_used(used[std::string(side) == "run" ? 0 : 1], before, qv::bench::thread_times(processes));
      }
    }
    std::fprintf(stderr, "%s in WebKitGTK: processor time, load average %.1f to %.1f: quorvane %s; reference %s\n", name.c_str(), load,
                 qv::bench::load_average(), qv::bench::used_text(used[0], rounds(), "a key").c_str(),
                 qv::bench::used_text(used[1], rounds(), "a key").c_str());
  }
  Json results = window.execute("return window.__qvBench.keyResults();");
  for (const Json& result : results.is_array() ? results : Json::array()) print_result(result, page);
}

// The page's lag cases: keys at a steady pace, each sent at its time (or as soon as the one before
// it has gone, when that took longer), against when the page showed each.
void run_lag(qv::bench::DrivenWindow& window, const std::string& page) {
  Json cases = window.execute("return window.__qvBench.lagCases ? window.__qvBench.lagCases() : [];");
  if (!cases.is_array()) return;
  for (const Json& entry : cases) {
    const std::string name = entry.value("name", page);
    const int keys = entry.value("keys", 0);
    const auto interval = std::chrono::duration<double, std::milli>(entry.value("intervalMs", 80.0));
    const std::string what = name + " in WebKitGTK";
    if (!page_call(window, "armLag(arguments[0])", Json::array({name})).contains("value")) {
      return qv::bench::print_skipped(what, "the case did not start");
    }
    const auto processes = window.program_processes();
    const auto before = qv::bench::thread_times(processes);
    const double load = qv::bench::load_average();
    Json sent = Json::array();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < keys; ++i) {
      std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval * i));
      sent.push_back(epoch_ms());
      press_key(window);
    }
    Json outcome = page_call(window, "lagResult(arguments[0], arguments[1])", Json::array({name, sent}));
    if (!outcome.contains("value")) return qv::bench::print_skipped(what, outcome.value("error", "no result"));
    std::map<std::string, double> used;
    qv::bench::add_used(used, before, qv::bench::thread_times(processes));
    std::fprintf(stderr, "%s: processor time, load average %.1f to %.1f: %s\n", what.c_str(), load, qv::bench::load_average(),
                 qv::bench::used_text(used, std::max(keys, 1), "a key").c_str());
    const Json& lag = outcome["value"];
    std::printf("%s (%d keys): the text at most %s behind the last key (median %s; target ≤ %s)\n", what.c_str(),
                lag.value("keys", keys), qv::bench::format_value(lag.value("maxLagMs", 0.0), "ms").c_str(),
                qv::bench::format_value(lag.value("medianLagMs", 0.0), "ms").c_str(),
                qv::bench::format_value(lag.value("targetMs", 0.0), "ms").c_str());
    std::fflush(stdout);
  }
}

void run_page(const qv::bench::Environment& environment, const std::filesystem::path& folder, const Page& entry) {
  const std::string& page = entry.name;
  const std::string what = page + " in WebKitGTK";
  auto window = qv::bench::DrivenWindow::start(environment, QV_BARE_WEBVIEW, {folder.string()});
  if (!window) return qv::bench::print_skipped(what, "the window did not start");
  if (entry.width > 0) window->command("POST", "/window/rect", {{"width", entry.width}, {"height", entry.height}});
  // Waiting for a long run of keys to be drawn takes longer than the driver lets a script run by default.
  window->command("POST", "/timeouts", {{"script", 600000}});
  window->command("POST", "/url", {{"url", "bare://localhost/bench/pages/" + page + ".html"}});
  // A long page draws every block once before it registers its cases: that can take a while (a
  // page that opens the program's windows in frames opens four, one after another).
  auto registered = window->wait_for(
      "return window.__qvBench ? true : window.__qvBenchFailed ?? null;",
      600s);
  if (!registered || !registered->is_boolean()) {
    return qv::bench::print_skipped(what, "the page registered no benchmarks" + (registered ? ": " + registered->dump() : std::string()));
  }
  Json results = window->execute_async(
      "const done = arguments[arguments.length - 1];"
      "window.__qvBench.run(arguments[0]).then(done, (error) => done(String(error)));",
      Json::array({rounds()}));
  if (!results.is_array()) return qv::bench::print_skipped(what, results.dump());
  for (const Json& result : results) print_result(result, page);
  run_keys(*window, page);
  run_lag(*window, page);
}

}  // namespace

int main() {
  const char* pages = std::getenv("QV_BENCH_PAGES");
  if (pages == nullptr || !std::filesystem::is_directory(pages)) {
    qv::bench::print_skipped("front-end pages in WebKitGTK", "no built pages (QV_BENCH_PAGES)");
    return 0;
  }
  auto environment = qv::bench::Environment::start();
  if (!environment) {
    qv::bench::print_skipped("front-end pages in WebKitGTK", "no display");
    return 0;
  }
  for (const Page& page : kPages) run_page(*environment, pages, page);
  return 0;
}
