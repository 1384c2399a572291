// Uploads files of 10 and 100 MiB to a service on 127.0.0.1 that runs in a child process (so
// that the resident memory measured here is the client's alone), each against the least such an
// upload can cost: the file's hash and the same requests to the same service, each on a connection
// of its own as the program's must be, their chunks handed from the file to the socket by the
// kernel. Notes where the time went.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/sendfile.h>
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

#include "bench/common/bench_report.h"
#include "bench/common/bench_timing.h"
#include "drive/sha256_file.h"
#include "lib/testing/fake_app.h"
#include "lib/written_record.h"
#include "server/clock.h"
#include "server/credentials.h"
#include "server/service_access.h"
#include "server/testing/memory_credential_store.h"
#include "transfer/upload.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 7;
double seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// A field of /proc/self/status, in KiB.
long status_kib(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  std::size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') kib = std::strtol(line + length + 1, nullptr, 10);
  }
  std::fclose(status);
  return kib;
}

// Starts a new peak of resident memory from now on ("5" to clear_refs resets VmHWM).
void reset_peak() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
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
    // Progress travels as a record written for the page; read it as the page would.
    std::string stage = qv::page_value(payload)["stage"];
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

void write_random_file(const std::filesystem::path& file, std::size_t size) {
  std::mt19937_64 random(42);
  std::vector<std::uint64_t> block(1024 * 1024 / 8);
  std::ofstream out(file, std::ios::binary);
  for (std::size_t written = 0; written < size; written += block.size() * 8) {
    for (auto& word : block) word = random();
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
  }
}

// One request on a connection of its own, as every request of an upload must be: the head, then
// the body from `body` or `length` bytes of `file` from `offset`, handed by the kernel from the
// file to the socket without passing through this process; then the whole answer.
bool raw_request(int port, const std::string& head, const std::string& body, int file, off_t offset, std::size_t length) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  std::string out = head + "Content-Length: " + std::to_string(body.size() + length) + "\r\n\r\n" + body;
  bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              send(fd, out.data(), out.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(out.size());
  while (sent && length > 0) {
    ssize_t n = sendfile(fd, file, &offset, length);
    sent = n > 0;
    if (sent) length -= static_cast<std::size_t>(n);
  }
  std::string carry, answer_head;
  bool answered = sent && read_head(fd, carry, answer_head);
  std::uint64_t length_answered = answered ? content_length(answer_head) : 0;
  for (std::uint64_t left = length_answered - std::min<std::uint64_t>(length_answered, carry.size()); left > 0;) {
    char buffer[4096];
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    left -= std::min<std::uint64_t>(left, static_cast<std::uint64_t>(n));
  }
  close(fd);
  return answered;
}

// The least that an upload of the file to this service can cost: its hash, then the same
// requests with the same bytes (the start, one PUT for each 4 MiB chunk, the completion), each on
// a connection of its own, with no copy of the file's bytes in the process at all. False when a
// request went unanswered.
bool least_upload(int port, const std::filesystem::path& path, std::size_t size) {
  auto digest = qv::sha256_file_hex(path);
  int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0 || !digest) return false;
  const std::string headers = "Host: 127.0.0.1\r\nAuthorization: Bearer at-bench\r\n";
  const std::string json = headers + "Content-Type: application/json\r\n";
  const std::string octets = headers + "Content-Type: application/octet-stream\r\n";
  const std::string address = "/api/v1/matters/bench/uploads/u1";
  std::string start = R"({"filename":"upload.bin","mimeType":"application/octet-stream","sha256":")" + *digest +
                      R"(","size":)" + std::to_string(size) + "}";
  bool answered = raw_request(port, "POST /api/v1/matters/bench/uploads HTTP/1.1\r\n" + json, start, file, 0, 0);
  for (std::size_t offset = 0; offset < size; offset += qv::kUploadChunk) {
    std::string head = "PUT " + address + "?offset=" + std::to_string(offset) + " HTTP/1.1\r\n" + octets;
    std::size_t length = std::min(size - offset, qv::kUploadChunk);
    answered = raw_request(port, head, "", file, static_cast<off_t>(offset), length) && answered;
  }
  answered = raw_request(port, "POST " + address + "/complete HTTP/1.1\r\n" + json, "{}", file, 0, 0) && answered;
  close(file);
  return answered;
}

// Uploads `size` bytes, alternating with the least such an upload can cost.
void compare(qv::ServiceAccess& access, int port, const std::filesystem::path& folder, std::size_t size) {
  auto file = folder / "upload.bin";
  write_random_file(file, size);
  std::vector<double> uploads, references;
  TimedApp::Stages stages;
  qv::Result<qv::Json> result = qv::Json();
  long growth_kib = 0;
  bool reference_answered = true;
  for (int round = 0; round < kRounds && result && reference_answered; ++round) {
    TimedApp timed;
    reset_peak();
    long resident_before = status_kib("VmRSS");
    auto started = Clock::now();
    result = qv::upload_file(access, timed, {"up-bench", "bench", file, qv::Json::object()},
                             [](std::chrono::seconds) {});
    uploads.push_back(seconds(started, Clock::now()));
    growth_kib = std::max(growth_kib, status_kib("VmHWM") - resident_before);
    if (round == 0) stages = timed.stages;
    references.push_back(qv::bench::best_seconds(1, [&] { reference_answered = least_upload(port, file, size); }));
  }
  char what[64];
  std::snprintf(what, sizeof what, "upload of %zu MiB to a local service (median of %d)", size >> 20, kRounds);
  if (!result) {
    qv::bench::print_skipped(what, result.error().message);
    return;
  }
  if (!reference_answered) {
    qv::bench::print_skipped(what, "the local service did not answer the reference's requests");
    return;
  }
  double hashing = seconds(TimedApp::first(stages, "hashing"), TimedApp::first(stages, "sending"));
  double sending = seconds(TimedApp::first(stages, "sending"), TimedApp::first(stages, "finishing"));
  char note[160];
  std::snprintf(note, sizeof note, "first upload: hashing %.3f s, sending %.3f s; resident memory grew at most %.1f MiB during an upload",
                hashing, sending, growth_kib / 1024.0);
  qv::bench::print_ratio(what, {"quorvane", qv::bench::median(uploads), "s"},
                         {"hashing + the same requests sent by sendfile", qv::bench::median(references), "s"}, 1.5, note);
  std::filesystem::remove(file);
}

}  // namespace

int main() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return 0;
  pid_t child = fork();
  if (child == 0) serve(pipe_fds[1]);
  int port = 0;
  if (read(pipe_fds[0], &port, sizeof port) != sizeof port) {
    qv::bench::print_skipped("upload to a local service", "the local service did not start");
    return 0;
  }

  qv::testing::MemoryCredentialStore store;
  qv::SystemClock clock;
  qv::ServiceAccess access{.credentials = store, .identifier = "com.quorvane.desktop", .clock = clock};
  std::string origin = "http://127.0.0.1:" + std::to_string(port);
  {
    qv::AuthState::Guard state = access.auth.lock();
    (void)qv::store_credentials(access, state, origin, {"at-bench", 3600, "rt-bench"});
  }
  qv::bench::ScratchFolder folder;
  for (std::size_t size : {std::size_t{10} << 20, std::size_t{100} << 20}) compare(access, port, folder.path(), size);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return 0;
}
