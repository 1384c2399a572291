#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace qv::testing {

// The process's resident-set high-water mark ("VmHWM" in /proc/self/status), in bytes.
inline std::optional<std::uint64_t> peak_resident_bytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  }
  return std::nullopt;
}

// Starts a fresh high-water mark, so that what a test measures is its own peak and not that of
// whatever ran in the process before it. Where the kernel refuses, the mark simply goes on.
inline void reset_peak_resident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The growth of the high-water mark over a piece of work.
class PeakMemory {
 public:
  PeakMemory() {
    reset_peak_resident();
    start_ = peak_resident_bytes().value_or(0);
  }
  [[nodiscard]] std::uint64_t growth() const {
    std::uint64_t now = peak_resident_bytes().value_or(0);
    return now > start_ ? now - start_ : 0;
  }

 private:
  std::uint64_t start_ = 0;
};

inline constexpr std::uint64_t kMiB = 1024 * 1024;

}  // namespace qv::testing
