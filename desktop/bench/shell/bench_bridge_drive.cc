// Case-folder commands as a page calls them, through the bridge of the running program:
//   drive_fingerprint of a 1 GiB file against OpenSSL's own SHA-256 rate on this CPU (one EVP
//   digest over 1 MiB buffers in memory, as `openssl speed -evp sha256 -bytes 1048576`);
//   drive_status over trees of 1,000, 10,000 and 100,000 files against `find -printf %s` timed
//   as a process on its own, from its start to its end, its output going nowhere (the counts
//   are checked against a separate run that is not timed).
// Program and reference alternate round by round; the page times its own calls.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/common/bench_timing.h"
#include "bench/common/library_sha256.h"
#include "bench/shell/bench_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qv::bench::Json;

constexpr int kRounds = 7;

// Calls `command` with `args` in the page; answers the seconds it took and its value.
std::pair<double, Json> timed_invoke(qv::bench::DrivenWindow& window, const std::string& command, const Json& args) {
  Json answer = window.execute_async(R"(
      const done = arguments[arguments.length - 1];
      const start = performance.now();
      window.__QUORVANE_INTERNALS__.invoke(arguments[0], arguments[1]).then(
        (value) => done({ ms: performance.now() - start, value }),
        (error) => done({ ms: -1, value: error }));
    )", Json::array({command, args}));
  if (!answer.is_object() || !answer["ms"].is_number() || answer["ms"].get<double>() < 0) return {-1, answer};
  return {answer["ms"].get<double>() / 1000, answer["value"]};
}

// A 1 GiB file of random bytes; answers its digest, taken while it is written.
std::string write_gib(const fs::path& file) {
  std::vector<std::uint64_t> block(1 << 17);
  std::mt19937_64 random(42);
  std::ofstream out(file, std::ios::binary);
  qv::bench::Sha256 digest;
  for (int i = 0; i < 1024; ++i) {
    for (auto& word : block) word = random();
    std::span<const char> bytes(reinterpret_cast<const char*>(block.data()), block.size() * 8);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    digest.update(bytes);
  }
  return digest.hex();
}

double thread_cpu_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void hashing(qv::bench::DrivenWindow& window, const fs::path& root) {
  std::string expected = write_gib(root / "one-gib.bin");
  Json args = {{"root", root.string()}, {"relativePath", "one-gib.bin"}};
  (void)timed_invoke(window, "drive_fingerprint", args);  // the file into the page cache
  std::vector<double> ours, library, our_cpu, library_cpu;
  bool agree = true;
  for (int round = 0; round < kRounds; ++round) {
    // Processor time of every thread of the program and its web processes over the call, and
    // which threads spent it (for the log: anything that runs beside the hashing slows it).
    std::vector<pid_t> processes = window.program_processes();
    qv::bench::ThreadTimes threads_before = qv::bench::thread_cpu_seconds_of(processes);
    double cpu_before = qv::bench::cpu_seconds_of(processes);
    auto [seconds, digest] = timed_invoke(window, "drive_fingerprint", args);
    double cpu_used = qv::bench::cpu_seconds_of(processes) - cpu_before;
    if (seconds < 0) {
      qv::bench::print_skipped("drive_fingerprint of a 1 GiB file", "the command failed: " + digest.dump());
      return;
    }
    // The threads that hashed and read have ended by now: their time is in the total alone.
    std::fprintf(stderr, "drive_fingerprint round %d: %.3f s, processor %.3f s; threads still running: %s\n", round,
                 seconds, cpu_used,
                 qv::bench::busiest_threads(threads_before, qv::bench::thread_cpu_seconds_of(processes)).c_str());
    agree = agree && digest == expected;
    ours.push_back(seconds);
    our_cpu.push_back(cpu_used);
    double library_cpu_before = thread_cpu_seconds();
    library.push_back(qv::bench::library_sha256_seconds(1024));
    library_cpu.push_back(thread_cpu_seconds() - library_cpu_before);
  }
  double our_median = qv::bench::median(ours);
  double library_median = qv::bench::median(library);
  char note[128];
  std::snprintf(note, sizeof note, "%.2f GiB/s against %.2f GiB/s; digests %s", 1 / our_median, 1 / library_median,
                agree ? "agree" : "DIFFER");
  // Within 90% of the library's rate is a time ratio of at most 1 / 0.9.
  qv::bench::print_ratio("drive_fingerprint of a 1 GiB file through the bridge (median of " + std::to_string(kRounds) + ")",
                         {"quorvane", our_median, "s"},
                         {"OpenSSL EVP SHA-256 in memory, 1 MiB buffers", library_median, "s"}, 1.11, note);
  // Reading the file is a copy from the page cache that the digest of a buffer in memory never
  // makes: processor time the program must spend, so this line has no target of its own.
  qv::bench::print_ratio("drive_fingerprint of a 1 GiB file, processor time of the program and its web processes (median of " +
                             std::to_string(kRounds) + ")",
                         {"quorvane", qv::bench::median(our_cpu), "s"},
                         {"OpenSSL EVP SHA-256 in memory, its thread", qv::bench::median(library_cpu), "s"}, std::nullopt,
                         "the program's side reads the file as well");
  fs::remove(root / "one-gib.bin");
}

// Seconds from starting `find <root> -type f -printf '%s\n'` to its end, output to /dev/null;
// negative when it could not run.
double find_seconds(const fs::path& root) {
  std::string path = root.string();
  std::vector<char*> argv = {const_cast<char*>("find"), path.data(), const_cast<char*>("-type"), const_cast<char*>("f"),
                             const_cast<char*>("-printf"), const_cast<char*>("%s\n"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int spawned = ::posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

// `count` files in folders of 100, of varied sizes (sparse: only their sizes matter).
void make_tree(const fs::path& root, int count, std::uint64_t& bytes) {
  bytes = 0;
  for (int i = 0; i < count; ++i) {
    fs::path folder = root / ("d" + std::to_string(i / 100));
    if (i % 100 == 0) fs::create_directories(folder);
    fs::path file = folder / ("f" + std::to_string(i % 100) + ".pdf");
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    off_t size = (static_cast<off_t>(i) * 7919) % 200000;
    if (fd >= 0) {
      if (::ftruncate(fd, size) == 0) bytes += static_cast<std::uint64_t>(size);
      ::close(fd);
    }
  }
}

void status(qv::bench::DrivenWindow& window, const fs::path& scratch, int count) {
  fs::path root = scratch / ("tree-" + std::to_string(count));
  std::uint64_t bytes = 0;
  make_tree(root, count, bytes);
  Json args = {{"root", root.string()}};
  // What find lists, read once and not timed: the figures the command must agree with.
  std::uint64_t found_files = 0, found_bytes = 0;
  std::string listing = qv::bench::run_command("find '" + root.string() + "' -type f -printf '%s\\n'");
  for (std::size_t at = 0; at < listing.size();) {
    std::size_t end = listing.find('\n', at);
    if (end == std::string::npos) break;
    found_bytes += std::stoull(listing.substr(at, end - at));
    ++found_files;
    at = end + 1;
  }
  std::vector<double> ours, theirs;
  bool agree = found_files == static_cast<std::uint64_t>(count) && found_bytes == bytes;
  for (int round = -1; round < kRounds; ++round) {
    auto [seconds, answer] = timed_invoke(window, "drive_status", args);
    double find_took = find_seconds(root);
    if (seconds < 0 || !answer.is_object() || find_took < 0) {
      qv::bench::print_skipped("drive_status", "the command or find failed: " + answer.dump());
      return;
    }
    agree = agree && answer.value("files", 0ULL) == found_files && answer.value("bytes", 0ULL) == found_bytes;
    if (round < 0) continue;  // the tree into the cache
    ours.push_back(seconds * 1000);
    theirs.push_back(find_took * 1000);
  }
  char what[96];
  std::snprintf(what, sizeof what, "drive_status over %d files through the bridge (median of %d)", count, kRounds);
  qv::bench::print_ratio(what, {"quorvane", qv::bench::median(ours), "ms"},
                         {"find -printf %s as a process", qv::bench::median(theirs), "ms"}, std::nullopt,
                         agree ? "counts and sizes agree" : "counts or sizes DIFFER");
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace

int main() {
  auto environment = qv::bench::Environment::start();
  if (!environment) {
    qv::bench::print_skipped("case-folder commands through the bridge", "no display");
    return 0;
  }
  auto window = qv::bench::DrivenWindow::start(*environment, QV_PROGRAM_PATH, {"--automation"});
  if (!window ||
      !window->wait_for("return window.__QUORVANE_INTERNALS__ && document.readyState === 'complete' ? true : null", 30s)) {
    qv::bench::print_skipped("case-folder commands through the bridge", "the program did not start");
    return 0;
  }
  fs::path scratch = environment->root / "case";
  fs::create_directories(scratch);
  hashing(*window, scratch);
  for (int count : {1000, 10000, 100000}) status(*window, scratch, count);
  return 0;
}
