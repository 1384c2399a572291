#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "lib/api_error.h"

namespace qv {

// {0, "drive", text}: the answer of a case-folder command whose blocking work failed to
// produce one of its own.
[[nodiscard]] ApiError task_failure_error(std::string_view failure_text);

// Runs a command's blocking work. The command's task already has a thread of its own, so the
// work runs here; what it throws (memory exhausted, a library's own failure) still ends as
// the command's error record rather than as a bare text.
template <typename F>
[[nodiscard]] auto run_blocking(std::string_view task_name, F&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const std::exception& failure) {
    return std::unexpected(task_failure_error("task " + std::string(task_name) + " failed: " + failure.what()));
  } catch (...) {
    return std::unexpected(task_failure_error("task " + std::string(task_name) + " failed"));
  }
}

}  // namespace qv
