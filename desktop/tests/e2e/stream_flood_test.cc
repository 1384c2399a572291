// A service that streams far faster than a page can take its events: two million of them come
// through `api_stream` into the cases window's page, all of them and in order, while the
// program's memory stays bounded, because the reader waits until the pages have run the events
// it sent (the main loop and the page's web process hold only a few batches of them). The bound
// is the program's own process; the page's web process is measured and reported beside it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::size_t kFloodEvents = 2'000'000;
// The program's resident-set peak, start-up included, for the whole flood.
constexpr std::uint64_t kProgramPeakLimit = 300 * kMiB;
const std::string kFloodPath = "/api/v1/matters/m-harlow/flood";

// Answers with `kFloodEvents` blocks "data: <n>" as fast as the connection takes them.
void route_flood(DesktopService& service) {
  service.http().on("POST", kFloodPath, [&service](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    response.status = 200;
    auto sent = std::make_shared<std::size_t>(0);
    response.set_chunked_content_provider("text/event-stream", [sent](std::size_t, httplib::DataSink& sink) {
      std::string batch;
      for (int i = 0; i < 4000 && *sent < kFloodEvents; ++i, ++*sent) batch += "data: " + std::to_string(*sent) + "\n\n";
      if (!batch.empty()) return sink.write(batch.data(), batch.size());
      sink.done();
      return true;
    });
  });
}

// One process of the program's own, as /proc shows it.
struct ProgramProcess {
  pid_t pid = 0;
  std::string name;
};

std::string whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program and the web processes it started: the processes whose environment holds the
// test's own HOME and that run the program or WebKit's web process (the driver, which has the
// same HOME, is neither).
std::vector<ProgramProcess> program_processes(const fs::path& home) {
  const std::string home_entry = "HOME=" + home.string();
  std::error_code error;
  const fs::path program = fs::canonical(QV_PROGRAM_PATH, error);
  std::vector<ProgramProcess> found;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string environment = whole(entry.path() / "environ");
    bool ours = false;
    for (std::size_t start = 0; start < environment.size();) {
      std::size_t end = environment.find('\0', start);
      if (end == std::string::npos) end = environment.size();
      if (std::string_view(environment).substr(start, end - start) == home_entry) ours = true;
      start = end + 1;
    }
    if (!ours) continue;
    std::error_code unreadable;
    fs::path exe = fs::read_symlink(entry.path() / "exe", unreadable);
    if (unreadable) continue;
    if (exe == program) {
      found.push_back({std::stoi(name), "program"});
    } else if (exe.filename() == "WebKitWebProcess") {
      found.push_back({std::stoi(name), "web process " + name});
    }
  }
  return found;
}

// The process's resident-set high-water mark ("VmHWM"), in bytes; nothing once it has gone.
std::optional<std::uint64_t> peak_resident(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
  }
  return std::nullopt;
}

std::string in_mib(std::uint64_t bytes) { return std::to_string(bytes / kMiB) + " MiB"; }

class StreamFloodTest : public ServiceSessionTest {};

TEST_F(StreamFloodTest, TwoMillionEventsReachThePageInOrderWithinABoundedPeak) {
  route_flood(service);
  sign_in();

  std::vector<ProgramProcess> processes = program_processes(program->home());
  std::optional<pid_t> main_process;
  std::map<pid_t, std::uint64_t> page_start;
  for (const ProgramProcess& process : processes) {
    if (process.name == "program") main_process = process.pid;
    else page_start[process.pid] = peak_resident(process.pid).value_or(0);
  }
  ASSERT_TRUE(main_process.has_value()) << "the program's process is not in /proc";
  ASSERT_FALSE(page_start.empty()) << "no web process of the program is in /proc";
  const std::uint64_t program_start = peak_resident(*main_process).value_or(0);

  // The page listens before it calls, as the service layer's streams do, and checks each event
  // against the one it expects next, so that it keeps nothing but counts.
  program->execute(
      "const internals = window.__QUORVANE_INTERNALS__;"
      "const flood = window.__flood = {id: arguments[0], next: 0, wrong: [], ended: 0, settled: null};"
      "internals.listen('stream', ({payload}) => {"
      "  if (payload?.id !== flood.id) return;"
      "  if (payload.event === 'end') { flood.ended += 1; return; }"
      "  if ((payload.event !== 'message' || payload.data !== flood.next || flood.ended) && flood.wrong.length < 5)"
      "    flood.wrong.push({at: flood.next, event: payload.event, data: payload.data});"
      "  flood.next += 1;"
      "});"
      "internals.invoke('api_stream', {id: flood.id, path: arguments[1], body: null}).then("
      "  (value) => { flood.settled = {ok: true, value}; },"
      "  (value) => { flood.settled = {ok: false, value}; });",
      Json::array({"flood-1-1", kFloodPath}));

  // The flood ends when the command has settled and the page has its "end"; it may take its
  // time on a loaded machine, but a program already past its bound need not be waited for.
  std::uint64_t program_peak = program_start;
  bool over = false;
  bool ended = until(
      [&] {
        program_peak = std::max(program_peak, peak_resident(*main_process).value_or(0));
        over = program_peak > kProgramPeakLimit;
        if (over) return true;
        Json done = program->execute("return window.__flood.settled !== null && window.__flood.ended > 0;");
        return done.is_boolean() && done.get<bool>();
      },
      12min);
  program_peak = std::max(program_peak, peak_resident(*main_process).value_or(0));
  std::string figures = "program peak " + in_mib(program_start) + " before the flood, " + in_mib(program_peak) +
                        " after (bound " + in_mib(kProgramPeakLimit) + ")";
  for (const auto& [pid, start] : page_start) {
    std::uint64_t peak = peak_resident(pid).value_or(start);
    figures += "; web process " + std::to_string(pid) + " peak " + in_mib(start) + " before, " + in_mib(peak) + " after";
  }
  std::cout << figures << '\n';
  ASSERT_FALSE(over) << figures;
  ASSERT_TRUE(ended) << "the flood did not end in time: " << program->execute("return window.__flood;");

  Json flood = program->execute("return window.__flood;");
  EXPECT_EQ(flood["settled"], Json({{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(flood["next"], kFloodEvents);
  EXPECT_EQ(flood["wrong"], Json::array());
  EXPECT_EQ(flood["ended"], 1);
}

}  // namespace
}  // namespace qv::e2e
