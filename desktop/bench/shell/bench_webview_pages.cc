// Front-end benchmark pages run in WebKitGTK, the program's own web engine, rather than in
// chromium: those whose cost depends on the engine the program ships with (typing in the
// composer). scripts/bench builds the pages into the folder named by QV_BENCH_PAGES (web/bench's
// `--build-only`); a bare WebKitGTK window serves that folder and each page times its cases as
// it does in chromium.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/shell/bench_support.h"

namespace {

using namespace std::chrono_literals;
using qv::bench::Json;

const std::vector<std::string> kPages = {"composerKeystroke"};

int rounds() {
  const char* value = std::getenv("QV_BENCH_ROUNDS");
  int n = value != nullptr ? std::atoi(value) : 0;
  return n > 0 ? n : 15;
}

void run_page(const qv::bench::Environment& environment, const std::filesystem::path& folder, const std::string& page) {
  const std::string what = page + " in WebKitGTK";
  auto window = qv::bench::DrivenWindow::start(environment, QV_BARE_WEBVIEW, {folder.string()});
  if (!window) return qv::bench::print_skipped(what, "the window did not start");
  window->command("POST", "/url", {{"url", "bare://localhost/bench/pages/" + page + ".html"}});
  if (!window->wait_for("return window.__qvBench ? true : null", 60s)) {
    return qv::bench::print_skipped(what, "the page registered no benchmarks");
  }
  Json results = window->execute_async(
      "const done = arguments[arguments.length - 1];"
      "window.__qvBench.run(arguments[0]).then(done, (error) => done(String(error)));",
      Json::array({rounds()}));
  if (!results.is_array()) return qv::bench::print_skipped(what, results.dump());
  for (const Json& result : results) {
    std::optional<double> target;
    if (result["target"].is_number()) target = result["target"].get<double>();
    qv::bench::print_ratio(result.value("name", page) + " in WebKitGTK (median of " + std::to_string(result.value("rounds", 0)) + ")",
                           {"quorvane", result.value("runMs", 0.0), "ms"},
                           {result.value("referenceLabel", std::string("reference")), result.value("referenceMs", 0.0), "ms"},
                           target);
  }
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
  for (const std::string& page : kPages) run_page(*environment, pages, page);
  return 0;
}
