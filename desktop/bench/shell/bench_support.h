#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

namespace qv::bench {

// A private display and home for a benchmark's programs.
struct Environment {
  qv::e2e::ChildProcess xvfb;
  std::string display;
  std::filesystem::path root;
  std::map<std::string, std::string> env;

  static std::unique_ptr<Environment> start();
  ~Environment();
};

[[nodiscard]] inline double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// The bytes the cases window loads: the page, its script and its style sheet.
[[nodiscard]] std::size_t served_page_bytes();

}  // namespace qv::bench
