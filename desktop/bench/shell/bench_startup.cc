// Cold start to the first content of the page: from asking WebKitWebDriver for a session (which
// starts the window program) to the first contentful paint of the sign-in screen's text (the
// browser's own paint timing entry), against a bare WebKitGTK window that loads the same
// front-end build through a custom scheme at the address that shows the same screen. Both are
// started, driven and read the same way, on one display and session bus, in alternating rounds.
// Beside it, the same against a bare window showing a static page padded to the bytes the cases
// window loads. Each side's processor time to the paint (every thread of the window program and
// of the WebKit processes under it) is printed as well, which load does not stretch.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/shell/bench_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qv::bench::DrivenWindow;

using qv::bench::Json;

constexpr const char* kSteps = R"(
  const navigation = performance.getEntriesByType('navigation')[0];
  const script = performance.getEntriesByType('resource').find((entry) => /\/assets\/index-[^/]*\.js$/.test(entry.name));
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return {
    origin: performance.timeOrigin,
    document: navigation ? navigation.responseEnd : -1,
    script: script ? script.responseEnd : -1,
    loaded: navigation ? navigation.domContentLoadedEventEnd : -1,
    paint: paint ? paint.startTime : -1,
  };
)";

struct FirstPaint {
  double ms = -1;   // from the session request to the paint; negative without one
  double cpu_ms = 0;  // processor time of the window program and its web processes by then
};

// From the session request to the first contentful paint of the element `screen` selects.
FirstPaint time_to_first_paint(const qv::bench::Environment& environment, const std::string& binary,
                               const std::vector<std::string>& args, const std::string& screen) {
  auto window = DrivenWindow::start(environment, binary, args);
  if (!window) return {};
  std::optional<qv::bench::Json> at =
      window->wait_for(qv::bench::kContentfulPaintProbe, 30s, qv::bench::Json::array({screen}));
  if (!at || !at->is_number()) return {};
  // Read as soon as the paint is seen: what the processes spent to get there (and on the few
  // probes before, alike on both sides).
  std::vector<pid_t> processes = window->program_processes();
  double cpu_ms = qv::bench::cpu_seconds_of(processes) * 1000;
  std::fprintf(stderr, "  processor time of %s by the paint: %s\n", fs::path(binary).filename().c_str(),
               qv::bench::cpu_breakdown(processes).c_str());
  // Where the time went, for the log: when the page's navigation began (its clock's origin), when
  // its document and its script had arrived, when the script had run (the document's
  // DOMContentLoaded), and the paint, all from the session request.
  Json steps = window->execute(kSteps);
  if (steps.is_object()) {
    double origin = steps.value("origin", 0.0) - window->requested_epoch_ms();
    std::fprintf(stderr, "  trace %s: navigation starts %.0f ms; document %.0f; script arrived %.0f; script run %.0f; paint %.0f\n",
                 fs::path(binary).filename().c_str(), origin, origin + steps.value("document", 0.0),
                 origin + steps.value("script", 0.0), origin + steps.value("loaded", 0.0), origin + steps.value("paint", 0.0));
  }
  return {at->get<double>() - window->requested_epoch_ms(), cpu_ms};
}

// A page with visible text, padded with a comment to `bytes`.
void write_padded_page(const fs::path& folder, std::size_t bytes) {
  fs::create_directories(folder);
  std::string head =
      "<!doctype html><html><body style='margin:0;display:grid;place-items:center;height:100vh'>"
      "<h1 id=padded style='font:600 48px sans-serif;color:#1d2330'>Quorvane</h1><!--";
  std::string tail = "--></body></html>";
  std::size_t padding = bytes > head.size() + tail.size() ? bytes - head.size() - tail.size() : 0;
  std::ofstream(folder / "index.html") << head << std::string(padding, 'x') << tail;
}

}  // namespace

int main() {
  auto environment = qv::bench::Environment::start();
  if (!environment) {
    qv::bench::print_skipped("startup to first view", "no display");
    return 0;
  }
  fs::path padded = environment->root / "padded";
  std::size_t page_bytes = qv::bench::served_page_bytes();
  write_padded_page(padded, page_bytes);
  std::string bundle = qv::bench::front_end_folder().string();

  struct Subject {
    std::string binary;
    std::vector<std::string> args;
    std::string screen;
    std::vector<double> times;
    std::vector<double> cpu;
  };
  std::vector<Subject> subjects = {{QV_PROGRAM_PATH, {"--automation"}, qv::bench::kSignInScreen, {}},
                                   {QV_BARE_WEBVIEW, {bundle, qv::bench::kSignInPage}, qv::bench::kSignInScreen, {}},
                                   {QV_BARE_WEBVIEW, {padded.string()}, "#padded", {}}};
  constexpr int kRounds = 11;
  // A first round that is not counted fills the caches and the profile folders.
  for (int round = 0; round <= kRounds; ++round) {
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      // Each round starts with the next subject, so none is always first after a pause.
      Subject& subject = subjects[(i + static_cast<std::size_t>(round)) % subjects.size()];
      FirstPaint paint = time_to_first_paint(*environment, subject.binary, subject.args, subject.screen);
      if (round > 0 && paint.ms >= 0) {
        subject.times.push_back(paint.ms);
        subject.cpu.push_back(paint.cpu_ms);
      }
      std::fprintf(stderr, "startup round %d: %s %s: %.0f ms, processor %.0f ms\n", round, subject.binary.c_str(),
                   subject.args.front().c_str(), paint.ms, paint.cpu_ms);
    }
  }
  for (const Subject& subject : subjects) {
    if (subject.times.size() < kRounds / 2 + 1) {
      qv::bench::print_skipped("startup to first view", "a window painted no text");
      return 0;
    }
  }
  using qv::bench::Figure;
  Figure ours{"quorvane", qv::bench::median(subjects[0].times), "ms"};
  qv::bench::print_ratio("startup to the sign-in screen's first contentful paint (median of 11)", ours,
                         {"bare webview with the same page", qv::bench::median(subjects[1].times), "ms"}, 1.05);
  qv::bench::print_ratio("startup to the sign-in screen's first contentful paint, processor time (median of 11)",
                         {"quorvane", qv::bench::median(subjects[0].cpu), "ms"},
                         {"bare webview with the same page", qv::bench::median(subjects[1].cpu), "ms"}, 1.05);
  char note[96];
  std::snprintf(note, sizeof note, "reference: static page of %zu bytes that runs no script of ours", page_bytes);
  qv::bench::print_ratio("startup to first contentful paint against a padded page (median of 11)", ours,
                         {"bare webview with padded page", qv::bench::median(subjects[2].times), "ms"}, std::nullopt,
                         note);
  return 0;
}
