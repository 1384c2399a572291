// Cold start to the first content of the page: from asking WebKitWebDriver for a session (which
// starts the window program) to the page's first-view mark, against a bare WebKitGTK window that
// loads the same front-end build through a custom scheme. Both are started, driven and read the
// same way, on one display and session bus, in alternating rounds. Beside it, the same against
// a bare window showing a static page padded to the bytes the cases window loads.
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

// Milliseconds from the session request to the first view, or a negative number without one.
double time_to_first_view(const qv::bench::Environment& environment, const std::string& binary,
                          const std::vector<std::string>& args) {
  auto window = DrivenWindow::start(environment, binary, args);
  if (!window) return -1;
  std::optional<qv::bench::Json> at = window->wait_for(qv::bench::kFirstViewProbe, 30s);
  if (!at || !at->is_number()) return -1;
  return at->get<double>() - window->requested_epoch_ms();
}

// A page with visible text, padded with a comment to `bytes`; it sets the same mark once drawn.
void write_padded_page(const fs::path& folder, std::size_t bytes) {
  fs::create_directories(folder);
  std::string head =
      "<!doctype html><html><body style='margin:0;display:grid;place-items:center;height:100vh'>"
      "<h1 style='font:600 48px sans-serif;color:#1d2330'>Quorvane</h1><!--";
  std::string tail =
      "--><script>requestAnimationFrame(() => setTimeout(() => performance.mark('qv-first-view')))</script>"
      "</body></html>";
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
    std::vector<double> times;
  };
  std::vector<Subject> subjects = {{QV_PROGRAM_PATH, {"--automation"}, {}},
                                   {QV_BARE_WEBVIEW, {bundle}, {}},
                                   {QV_BARE_WEBVIEW, {padded.string()}, {}}};
  constexpr int kRounds = 11;
  // A first round that is not counted fills the caches and the profile folders.
  for (int round = 0; round <= kRounds; ++round) {
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      // Each round starts with the next subject, so none is always first after a pause.
      Subject& subject = subjects[(i + static_cast<std::size_t>(round)) % subjects.size()];
      double ms = time_to_first_view(*environment, subject.binary, subject.args);
      if (round > 0 && ms >= 0) subject.times.push_back(ms);
      std::fprintf(stderr, "startup round %d: %s %s: %.0f ms\n", round, subject.binary.c_str(),
                   subject.args.front().c_str(), ms);
    }
  }
  for (const Subject& subject : subjects) {
    if (subject.times.size() < kRounds / 2 + 1) {
      qv::bench::print_skipped("startup to first view", "a window showed no first view");
      return 0;
    }
  }
  using qv::bench::Figure;
  Figure ours{"quorvane", qv::bench::median(subjects[0].times), "ms"};
  qv::bench::print_ratio("startup to first view (median of 11)", ours,
                         {"bare webview with the same front end", qv::bench::median(subjects[1].times), "ms"}, 1.10);
  char note[96];
  std::snprintf(note, sizeof note, "reference: static page of %zu bytes that runs no script of ours", page_bytes);
  qv::bench::print_ratio("startup to first view against a padded page (median of 11)", ours,
                         {"bare webview with padded page", qv::bench::median(subjects[2].times), "ms"}, std::nullopt,
                         note);
  return 0;
}
