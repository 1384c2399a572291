// Uploads a 100 MiB file to a service on 127.0.0.1 that runs in a child process (so that the
// resident memory measured here is the client's alone) and prints where the time went.

#include <httplib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

#include "drive/bench_timing.h"
#include "drive/sha256_file.h"
#include "lib/testing/fake_app.h"
#include "server/clock.h"
#include "server/credentials.h"
#include "server/service_access.h"
#include "server/testing/memory_credential_store.h"
#include "transfer/upload.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kFileSize = 100 * 1024 * 1024;
constexpr const char* kStart = "/api/v1/matters/bench/uploads";
constexpr const char* kAddress = "/api/v1/matters/bench/uploads/u1";

double seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

long peak_rss_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Serves the upload endpoints until killed; writes its port to `port_fd`.
[[noreturn]] void serve(int port_fd) {
  httplib::Server server;
  std::mutex mutex;
  std::uint64_t received = 0;
  server.Post(kStart, [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"uploadId":"u1"})", "application/json");
  });
  server.Put(kAddress, [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    received = std::stoull(request.get_param_value("offset")) + request.body.size();
    response.set_content("{\"received\":" + std::to_string(received) + "}", "application/json");
  });
  server.Post(std::string(kAddress) + "/complete", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"id":"e1"})", "application/json");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  if (write(port_fd, &port, sizeof port) != sizeof port) _exit(1);
  server.listen_after_bind();
  _exit(0);
}

// Notes when each stage begins.
struct TimedApp : qv::testing::FakeApp {
  std::vector<std::pair<std::string, Clock::time_point>> stages;
  void emit(std::string_view event, qv::Json payload) override {
    std::string stage = payload["stage"];
    if (stages.empty() || stages.back().first != stage) stages.emplace_back(stage, Clock::now());
    (void)event;
  }
  Clock::time_point first(const std::string& stage) const {
    for (const auto& [name, at] : stages) {
      if (name == stage) return at;
    }
    return Clock::now();
  }
};

}  // namespace

int main() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return 0;
  pid_t child = fork();
  if (child == 0) serve(pipe_fds[1]);
  int port = 0;
  if (read(pipe_fds[0], &port, sizeof port) != sizeof port) {
    std::puts("bench_upload: the local service did not start");
    return 0;
  }

  qv::bench::ScratchFolder folder;
  auto file = folder.path() / "upload.bin";
  {
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> block(1024 * 1024 / 8);
    std::ofstream out(file, std::ios::binary);
    for (std::size_t written = 0; written < kFileSize; written += block.size() * 8) {
      for (auto& word : block) word = random();
      out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
    }
  }

  std::string ours_digest;
  double ours = qv::bench::best_seconds(3, [&] { ours_digest = qv::sha256_file_hex(file).value_or(""); });
  std::string theirs_digest;
  double theirs = qv::bench::best_seconds(3, [&] {
    theirs_digest = qv::bench::run_command("openssl dgst -sha256 -r '" + file.string() + "'").substr(0, 64);
  });

  qv::testing::MemoryCredentialStore store;
  qv::SystemClock clock;
  qv::ServiceAccess access{.credentials = store, .identifier = "com.quorvane.desktop", .clock = clock};
  std::string origin = "http://127.0.0.1:" + std::to_string(port);
  {
    qv::AuthState::Guard state = access.auth.lock();
    (void)qv::store_credentials(access, state, origin, {"at-bench", 3600, "rt-bench"});
  }
  TimedApp app;
  long rss_before = peak_rss_kib();
  auto started = Clock::now();
  auto result = qv::upload_file(access, app, {"up-bench", "bench", file, qv::Json::object()},
                                [](std::chrono::seconds) {});
  auto ended = Clock::now();
  long rss_after = peak_rss_kib();
  kill(child, SIGTERM);
  std::vector<char> from(kFileSize, 'a'), to(kFileSize);
  double copy = qv::bench::best_seconds(3, [&] { std::memcpy(to.data(), from.data(), kFileSize); });

  waitpid(child, nullptr, 0);

  double whole = seconds(started, ended);
  double hashing = seconds(app.first("hashing"), app.first("sending"));
  double sending = seconds(app.first("sending"), app.first("finishing"));
  double mib = kFileSize / (1024.0 * 1024.0);
  std::printf("bench_upload: %.0f MiB file, upload %s\n", mib, result ? "completed" : result.error().message.c_str());
  std::printf("  hashing (ours, EVP 1 MiB buffer): %.3f s, %.0f MiB/s\n", ours, mib / ours);
  std::printf("  hashing (openssl dgst -sha256):   %.3f s, %.0f MiB/s\n", theirs, mib / theirs);
  std::printf("  hashing rate vs openssl: %.2fx (target 0.90x or better)%s\n", theirs / ours,
              ours_digest == theirs_digest ? "" : "  DIGESTS DIFFER");
  std::printf("  one copy of the bytes: %.3f s\n", copy);
  std::printf("  whole upload: %.3f s; hashing %.3f s (%.0f%%), sending %.3f s (%.0f%%), rest %.3f s\n", whole, hashing,
              100 * hashing / whole, sending, 100 * sending / whole, whole - hashing - sending);
  std::printf("  upload / (hashing + one copy): %.2fx (target 1.5x or less)\n", whole / (ours + copy));
  std::printf("  peak resident memory: %.1f MiB before, %.1f MiB after the upload (one chunk is 4 MiB)\n",
              rss_before / 1024.0, rss_after / 1024.0);
  return 0;
}
