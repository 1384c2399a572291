#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <limits>
#include <string>

#include "lib/unique_fd.h"
#include "lib/api_error.h"

namespace qv {

// Why a file could not be used: the system's error number, kNotRegular for something that is
// not a regular file (a folder, a FIFO, a device), or kOutsideFolder for a path of a case
// folder that a link leads out of.
struct FileFailure {
  static constexpr int kNotRegular = 0;
  static constexpr int kOutsideFolder = -1;
  int error_number = kNotRegular;

  [[nodiscard]] bool not_found() const;
  // "<description> (os error N)", "That isn't a file." or the guard's text.
  [[nodiscard]] std::string text() const;
};

template <typename T>
using FileResult = std::expected<T, FileFailure>;

// Opens a regular file for reading, links followed. Anything else is refused before a read
// could block on it: opening a FIFO does not wait for a writer, and reading a device or a
// folder is never tried.
[[nodiscard]] FileResult<UniqueFd> open_regular_file(const std::filesystem::path& path);

// The descriptor of a file opened with O_NONBLOCK when it is a regular file, made blocking.
[[nodiscard]] FileResult<UniqueFd> as_regular_file(UniqueFd fd);

// Reads from `fd` until its end, keeping at most `keep` bytes (the rest is read and dropped).
[[nodiscard]] FileResult<std::string> read_to_end(int fd, std::size_t keep = std::numeric_limits<std::size_t>::max());

// The error of a failure under a command's code; a path that leads out of the case folder is
// the guard's refusal whatever the command.
[[nodiscard]] ApiError file_failure_error(std::string_view code, const FileFailure& failure);

}  // namespace qv
