#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// The processor time of the program's threads, which depends far less on the machine's load
// than wall time does: read before and after what is timed, and told thread kind by thread kind
// (WebKit's web process, its painting and compositing threads, Mesa's llvmpipe threads).
namespace qv::bench {

// A thread's processor time so far, in seconds, under its process's and its own name (threads
// that share a name, such as llvmpipe's, are counted together).
struct ThreadTime {
  std::string name;
  double seconds = 0;
};

// Every thread of the processes, by thread id.
[[nodiscard]] std::map<pid_t, ThreadTime> thread_times(const std::vector<pid_t>& processes);

// Adds what each kind of thread used between the two readings to `used` (a thread that ended in
// between is left out; one that started counts whole).
void add_used(std::map<std::string, double>& used, const std::map<pid_t, ThreadTime>& before,
              const std::map<pid_t, ThreadTime>& after);

// "12.3 ms a key in all (WebKitWebProces/WebKitWebProces 8.0, ...)": the time per `per` of
// `count`, the six largest kinds first.
[[nodiscard]] std::string used_text(const std::map<std::string, double>& used, int count, const std::string& per);

// The machine's load average over the last minute.
[[nodiscard]] double load_average();

}  // namespace qv::bench
