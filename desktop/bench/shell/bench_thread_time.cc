/*
 * Reads each thread's processor time from /proc and turns pairs of readings into a summary per
 * event. A caller takes one reading before the timed work and one after, adds the difference to a
 * map it owns, and may repeat this over many rounds before asking for the text. Nothing is kept
 * here between calls.
 */
#include "bench/shell/bench_thread_time.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv::bench {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string.
std::string first_line(const fs::path& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

}  // namespace

std::map<pid_t, ThreadTime> thread_times(const std::vector<pid_t>& processes) {
  std::map<pid_t, ThreadTime> out;
  for (pid_t pid : processes) {
    fs::path process = "/proc/" + std::to_string(pid);
    std::string command = first_line(process / "comm");
    std::error_code error;
    for (const auto& task : fs::directory_iterator(process / "task", error)) {
      // Digits go first, then dashes and spaces, so "llvmpipe-0" and "llvmpipe-12" both become
      // "llvmpipe".
      std::string name = first_line(task.path() / "comm");
      while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
      while (!name.empty() && (name.back() == '-' || name.back() == ' ')) name.pop_back();
      // schedstat's first field is the time on a processor, in nanoseconds.
      double seconds = std::strtod(first_line(task.path() / "schedstat").c_str(), nullptr) / 1e9;
      // Keyed by thread id because trimmed names are no longer unique.
      out[static_cast<pid_t>(std::strtol(task.path().filename().c_str(), nullptr, 10))] = {command + "/" + name, seconds};
    }
  }
  return out;
}

void add_used(std::map<std::string, double>& used, const std::map<pid_t, ThreadTime>& before,
              const std::map<pid_t, ThreadTime>& after) {
  for (const auto& [tid, thread] : after) {
    auto earlier = before.find(tid);
    // A thread at 0.50 s before and 0.53 s after adds 0.03 s to its name's sum.
    used[thread.name] += thread.seconds - (earlier == before.end() ? 0 : earlier->second.seconds);
  }
}

std::string used_text(const std::map<std::string, double>& used, int count, const std::string& per) {
  std::vector<std::pair<double, std::string>> sorted;
  double total = 0;
  for (const auto& [name, seconds] : used) {
    total += seconds;
    sorted.emplace_back(seconds, name);
  }
  std::sort(sorted.rbegin(), sorted.rend());
  char line[128];
  // The total includes kinds beyond the six listed; 0.12 s over a count of 15 prints 8.0 ms. The
  // count must not be zero.
  std::snprintf(line, sizeof line, "%.1f ms %s in all (", total * 1000 / count, per.c_str());
  std::string text = line;
  for (std::size_t i = 0; i < sorted.size() && i < 6; ++i) {
    std::snprintf(line, sizeof line, "%s%s %.1f", i == 0 ? "" : ", ", sorted[i].second.c_str(), sorted[i].first * 1000 / count);
    text += line;
  }
  return text + ")";
}

double load_average() {
  // Stays 0 when the file cannot be read.
  double one = 0;
  std::ifstream("/proc/loadavg") >> one;
  return one;
}

}  // namespace qv::bench
