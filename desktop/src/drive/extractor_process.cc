/*
 * Runs the extraction helper on one open document and returns the text it prints, or a readable
 * reason for failure. run_extractor waits for a slot, creates pipes for output and errors, spawns
 * the helper with the document as standard input, drains both pipes until they close and then
 * collects the exit status. Early returns rely on destructors: the child is killed and reaped
 * first, and the slot is given back last.
 */
#include "drive/extractor_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <semaphore>
#include <vector>

#include "lib/unique_fd.h"
#include "lib/utf8.h"
#include "lib/os_error.h"

extern char** environ;

namespace qv {
namespace {

// Bytes of error output kept for the message; what comes after is still read, but dropped.
constexpr std::size_t kKeptErrorText = 4096;

// A place among the helpers that may run at once, held from the start to the reaping.
class ExtractorSlot {
 public:
  // Blocks while kConcurrentExtractors helpers are running.
  ExtractorSlot() { slots().acquire(); }
  ExtractorSlot(const ExtractorSlot&) = delete;
  ExtractorSlot& operator=(const ExtractorSlot&) = delete;
  ~ExtractorSlot() { slots().release(); }

 private:
  static std::counting_semaphore<kConcurrentExtractors>& slots() {
    // One semaphore for the whole process, constructed on first use; C++ makes that initialization
    // thread-safe.
    static std::counting_semaphore<kConcurrentExtractors> shared(kConcurrentExtractors);
    return shared;
  }
};

// A started helper: killed and reaped unless it was waited for.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int ignored = 0;
      // Waits for the killed helper so that no zombie remains, trying again when a signal
      // interrupts the wait.
      while (::waitpid(pid_, &ignored, 0) < 0 && errno == EINTR) {
      }
    }
  }

  // The wait status once the helper has ended; nullopt while it runs.
  [[nodiscard]] std::optional<int> try_wait() {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Once reaped, the pid may be given to an unrelated process; clearing it keeps the
      // destructor from killing that one.
      pid_ = -1;
      return status;
    }
    return std::nullopt;
  }

 private:
  pid_t pid_;
};

// Descriptors 0 to 2 are the helper's; ours are moved above them before they are handed on.
std::expected<UniqueFd, int> above_standard(UniqueFd fd) {
  if (fd.get() > 2) return fd;
  // Takes the lowest free descriptor from 3 up; the original closes with fd. If a pipe's write end
  // were left at 0, placing the document on standard input would overwrite it before it could
  // become standard output.
  int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 3);
  if (moved < 0) return std::unexpected(errno);
  return UniqueFd(moved);
}

struct Pipe {
  UniqueFd read;
  UniqueFd write;
};

std::expected<Pipe, int> make_pipe() {
  int ends[2];
  // Close-on-exec keeps the ends out of other programs started meanwhile; a write end held there
  // would delay end of file here.
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::unexpected(errno);
  UniqueFd read_end(ends[0]), write_end(ends[1]);
  auto read = above_standard(std::move(read_end));
  if (!read) return std::unexpected(read.error());
  auto write = above_standard(std::move(write_end));
  if (!write) return std::unexpected(write.error());
  return Pipe{std::move(*read), std::move(*write)};
}

std::string started_failure(int error_number) {
  return "the text extractor could not be started: " + os_error_text(error_number);
}

std::string ended_text(int status, const std::string& error_output, std::chrono::seconds limit) {
  // Status 1 with error output is the helper's own account of the failure. It is decoded leniently
  // because the kept text may have been cut inside a character.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1 && !error_output.empty()) {
    return utf8::decode_lossy(error_output);
  }
  if (WIFSIGNALED(status)) {
    int signal = WTERMSIG(status);
    if (signal == SIGXCPU) {
      return "the text extractor took longer than " + std::to_string(limit.count()) + " seconds";
    }
    return "the text extractor stopped on signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  }
  // The -1 stands for a status that is neither an exit nor a signal.
  return "the text extractor failed with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

std::filesystem::path default_extractor_helper() {
  std::error_code error;
  // The helper is looked for beside the running program, wherever that is installed.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "quorvane-extract";
  return self.parent_path() / "quorvane-extract";
}

std::expected<std::string, std::string> run_extractor(const ExtractorLimits& limits, std::string_view kind,
                                                      int document_fd, std::size_t enough, std::size_t keep) {
  // Declared first, so that it is given back only after the helper has been reaped.
  ExtractorSlot slot;
  auto out = make_pipe();
  if (!out) return std::unexpected(started_failure(out.error()));
  auto err = make_pipe();
  if (!err) return std::unexpected(started_failure(err.error()));
  // The helper gets a duplicate, so document_fd stays open and remains the caller's.
  auto document = above_standard(UniqueFd(::fcntl(document_fd, F_DUPFD_CLOEXEC, 3)));
  if (!document || !document->valid()) return std::unexpected(started_failure(errno));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 do not inherit close-on-exec, so 0 to 2 survive the start of the
  // helper.
  posix_spawn_file_actions_adddup2(&actions, document->get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out->write.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err->write.get(), STDERR_FILENO);
  // Descriptors other threads opened without close-on-exec stay out of the helper.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // Blocked and ignored signals carry over into a started program. The empty mask and these
  // defaults keep the helper from inheriting either for the signals that should end it.
  for (int signal : {SIGPIPE, SIGXCPU, SIGSEGV, SIGINT, SIGTERM}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string helper = limits.helper.string();
  std::string kind_arg(kind), enough_arg = std::to_string(enough), memory_arg = std::to_string(limits.memory),
              cpu_arg = std::to_string(limits.time.count());
  // The order must match what the helper parses: kind, enough, memory, CPU seconds. The strings
  // are named locals so that the pointers stay valid through the spawn.
  std::vector<char*> argv{helper.data(), kind_arg.data(), enough_arg.data(), memory_arg.data(), cpu_arg.data(),
                          nullptr};
  pid_t pid = 0;
  int spawned = ::posix_spawn(&pid, helper.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns the error number itself and does not report it through errno.
  if (spawned != 0) return std::unexpected(started_failure(spawned));
  Child child(pid);
  // Our copies of the write ends must go, or the pipes would never reach end of file and each run
  // would last until the deadline.
  out->write.reset();
  err->write.reset();
  document->reset();

  // The clock starts after the spawn, so time spent waiting for a slot does not count. It also
  // stops a helper that sleeps and so never uses up its CPU limit.
  auto deadline = std::chrono::steady_clock::now() + limits.time;
  std::string text, error_output;
  char buffer[64 * 1024];
  UniqueFd* streams[2] = {&out->read, &err->read};
  for (;;) {
    pollfd waiting[2];
    nfds_t count = 0;
    UniqueFd* polled[2];
    for (UniqueFd* stream : streams) {
      // A finished stream is left out, and polled records which stream each packed entry of
      // waiting belongs to.
      if (!stream->valid()) continue;
      polled[count] = stream;
      waiting[count++] = pollfd{stream->get(), POLLIN, 0};
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return std::unexpected("the text extractor took longer than " + std::to_string(limits.time.count()) +
                             " seconds");
    }
    // Both pipes can close shortly before the helper has ended, so its status is asked for again
    // after pauses of at most 10 ms.
    if (count == 0) {
      // Text counts only with exit status 0; whatever a failed helper had already printed is
      // discarded.
      if (auto status = child.try_wait()) return WIFEXITED(*status) && WEXITSTATUS(*status) == 0
                                                     ? std::expected<std::string, std::string>(std::move(text))
                                                     : std::unexpected(ended_text(*status, error_output, limits.time));
      ::usleep(static_cast<useconds_t>(std::min<long long>(left.count(), 10) * 1000));
      continue;
    }
    // Sleeps no longer than the time left: with 300 ms remaining it waits 300, with 5000 it waits
    // 1000 and checks again.
    int ready = ::poll(waiting, count, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) return std::unexpected(started_failure(errno));
    for (nfds_t i = 0; ready > 0 && i < count; ++i) {
      if (waiting[i].revents == 0) continue;
      ssize_t n = ::read(polled[i]->get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // End of file and a read error both finish the stream; the exit status then decides the
      // outcome.
      if (n <= 0) {
        polled[i]->reset();
        continue;
      }
      std::string& sink = polled[i] == &out->read ? text : error_output;
      // With keep 100 and 90 bytes held, a read of 64 adds only 10. At zero room reading goes on,
      // because a full pipe would block the helper.
      std::size_t room = (polled[i] == &out->read ? keep : kKeptErrorText) - sink.size();
      sink.append(buffer, std::min(static_cast<std::size_t>(n), room));
    }
  }
}

}  // namespace qv
