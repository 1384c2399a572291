#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace qv {

// The operating system's text for an error number, as the page shows it:
// "<description> (os error <number>)".
[[nodiscard]] inline std::string os_error_text(int error_number) {
  return std::string(std::strerror(error_number)) + " (os error " + std::to_string(error_number) + ")";
}

[[nodiscard]] inline std::string os_error_text(const std::error_code& error) {
  if (error.category() == std::system_category() || error.category() == std::generic_category()) {
    return os_error_text(error.value());
  }
  return error.message();
}

}  // namespace qv
