#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv::bench {

// The best of `rounds` timings of `work`, in seconds: the least disturbed run.
[[nodiscard]] double best_seconds(int rounds, const std::function<void()>& work);

// Runs a shell command, answering its standard output.
[[nodiscard]] std::string run_command(const std::string& command);

// Runs a program with `argv` (the first is looked up on PATH), no shell between, answering its
// standard output; its standard error goes to ours.
[[nodiscard]] std::string run_program(const std::vector<std::string>& argv);

// The processor time this process and every child it has waited for have used, in seconds.
[[nodiscard]] double self_and_children_cpu_seconds();

// The largest resident set of any child process waited for so far, in KiB.
[[nodiscard]] long children_peak_kib();

// A fresh temporary folder, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qv::bench
