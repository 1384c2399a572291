// Uploads a 100 MiB file to a service on 127.0.0.1 that runs in a child process (so that the
// resident memory measured here is the client's alone) and prints where the time went.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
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

double seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

long peak_rss_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Reads one request's head from `fd` (whatever of the body came with it stays in `carry`).
bool read_head(int fd, std::string& carry, std::string& head) {
  char buffer[16384];
  std::size_t end;
  while ((end = carry.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    carry.append(buffer, static_cast<std::size_t>(n));
  }
  head = carry.substr(0, end);
  carry.erase(0, end + 4);
  return true;
}

std::uint64_t content_length(const std::string& head) {
  std::string lower;
  for (char c : head) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t at = lower.find("\r\ncontent-length:");
  return at == std::string::npos ? 0 : std::stoull(head.substr(at + 17));
}

// Serves the upload endpoints until killed and writes its port to `port_fd`. A stand-in that
// does no more than a service must: it reads each request's head, counts its body's bytes into
// a large buffer and answers on the same connection, so that the time measured is the client's.
[[noreturn]] void serve(int port_fd) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 16) != 0) _exit(1);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  int port = ntohs(address.sin_port);
  if (write(port_fd, &port, sizeof port) != sizeof port) _exit(1);
  std::vector<char> sink(1 << 20);
  std::uint64_t received = 0;
  for (;;) {
    int fd = accept(listener, nullptr, nullptr);
    if (fd < 0) continue;
    std::string carry, head;
    while (read_head(fd, carry, head)) {
      std::uint64_t left = content_length(head);
      std::uint64_t taken = std::min<std::uint64_t>(left, carry.size());
      carry.erase(0, taken);
      left -= taken;
      while (left > 0) {
        ssize_t n = recv(fd, sink.data(), std::min<std::uint64_t>(left, sink.size()), 0);
        if (n <= 0) break;
        left -= static_cast<std::uint64_t>(n);
      }
      std::string body;
      if (head.starts_with("PUT ")) {
        std::size_t offset_at = head.find("offset=");
        std::uint64_t offset = offset_at == std::string::npos ? 0 : std::stoull(head.substr(offset_at + 7));
        received = offset + content_length(head);
        body = "{\"received\":" + std::to_string(received) + "}";
      } else if (head.find("/complete ") != std::string::npos) {
        body = R"({"id":"e1"})";
      } else {
        body = R"({"uploadId":"u1"})";
      }
      std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body;
      if (send(fd, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) break;
    }
    close(fd);
  }
}

// Notes when each stage begins.
struct TimedApp : qv::testing::FakeApp {
  using Stages = std::vector<std::pair<std::string, Clock::time_point>>;
  Stages stages;
  void emit(std::string_view event, qv::Json payload) override {
    std::string stage = payload["stage"];
    if (stages.empty() || stages.back().first != stage) stages.emplace_back(stage, Clock::now());
    (void)event;
  }
  static Clock::time_point first(const Stages& stages, const std::string& stage) {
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
  // The best of three uploads, as for the hashing it is compared with.
  long rss_before = peak_rss_kib();
  double whole = 0;
  TimedApp::Stages stages;
  qv::Result<qv::Json> result = qv::Json();
  for (int run = 0; run < 3 && result; ++run) {
    TimedApp timed;
    auto started = Clock::now();
    result = qv::upload_file(access, timed, {"up-bench", "bench", file, qv::Json::object()},
                             [](std::chrono::seconds) {});
    double took = seconds(started, Clock::now());
    if (run == 0 || took < whole) {
      whole = took;
      stages = timed.stages;
    }
  }
  long rss_after = peak_rss_kib();
  kill(child, SIGTERM);
  std::vector<char> from(kFileSize, 'a'), to(kFileSize);
  double copy = qv::bench::best_seconds(3, [&] { std::memcpy(to.data(), from.data(), kFileSize); });

  waitpid(child, nullptr, 0);

  double hashing = seconds(TimedApp::first(stages, "hashing"), TimedApp::first(stages, "sending"));
  double sending = seconds(TimedApp::first(stages, "sending"), TimedApp::first(stages, "finishing"));
  double mib = kFileSize / (1024.0 * 1024.0);
  std::printf("bench_upload: %.0f MiB file, upload %s\n", mib, result ? "completed" : result.error().message.c_str());
  std::printf("  hashing (ours, EVP 1 MiB buffer): %.3f s, %.0f MiB/s\n", ours, mib / ours);
  std::printf("  hashing (openssl dgst -sha256):   %.3f s, %.0f MiB/s\n", theirs, mib / theirs);
  std::printf("  hashing rate vs openssl: %.2fx (target 0.90x or better)%s\n", theirs / ours,
              ours_digest == theirs_digest ? "" : "  DIGESTS DIFFER");
  std::printf("  one copy of the bytes: %.3f s\n", copy);
  std::printf("  whole upload (best of 3): %.3f s; hashing %.3f s (%.0f%%), sending %.3f s (%.0f%%), rest %.3f s\n", whole, hashing,
              100 * hashing / whole, sending, 100 * sending / whole, whole - hashing - sending);
  std::printf("  upload / (hashing + one copy): %.2fx (target 1.5x or less)\n", whole / (ours + copy));
  std::printf("  peak resident memory: %.1f MiB before, %.1f MiB after the upload (one chunk is 4 MiB)\n",
              rss_before / 1024.0, rss_after / 1024.0);
  return 0;
}
