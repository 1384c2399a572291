#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <limits>
#include <string>

#include "lib/unique_fd.h"
#include "lib/api_error.h"

namespace qv {

// Why a file could not be used: the system's error number, or kNotRegular for something
// that is not a regular file (a folder, a FIFO, a device).
struct FileFailure {
  static constexpr int kNotRegular = 0;
  int error_number = kNotRegular;

  [[nodiscard]] bool not_found() const;
  // "<description> (os error N)", or "That isn't a file."
  [[nodiscard]] std::string text() const;
};

template <typename T>
using FileResult = std::expected<T, FileFailure>;

// Opens a regular file for reading, links followed. Anything else is refused before a read
// could block on it: opening a FIFO does not wait for a writer, and reading a device or a
// folder is never tried.
[[nodiscard]] FileResult<UniqueFd> open_regular_file(const std::filesystem::path& path);

// Reads from `fd` until its end, keeping at most `keep` bytes (the rest is read and dropped).
[[nodiscard]] FileResult<std::string> read_to_end(int fd, std::size_t keep = std::numeric_limits<std::size_t>::max());

// The error of a failure under a command's code.
[[nodiscard]] ApiError file_failure_error(std::string_view code, const FileFailure& failure);

}  // namespace qv
