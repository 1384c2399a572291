#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "lib/api_error.h"
#include "lib/unique_fd.h"

// The local file that a multipart post or an upload sends.
namespace qv {

inline constexpr std::uint64_t kLargestSentFile = 104'857'600;

struct LocalFile {
  std::uint64_t size = 0;  // as checked; nothing past it is ever read
  std::string name;        // the path's last component, or "file"
};

// The file's metadata, links followed: "file" with the system's text when it cannot be read,
// "That isn't a file." for anything but a regular file, `too_large` above 100 MiB.
[[nodiscard]] Result<LocalFile> check_local_file(const std::filesystem::path& path, const ApiError& too_large);

// The path's last component with invalid UTF-8 replaced, or "file" when it has none.
[[nodiscard]] std::string file_name_of(const std::filesystem::path& path);

// The file opened to send `length` bytes from `offset`, which it was seen to hold once open: "file"
// with the system's text when it cannot be opened, "The file got shorter while it was being sent."
// when it no longer holds them.
[[nodiscard]] Result<UniqueFd> open_file_range(const std::filesystem::path& path, std::uint64_t offset,
                                               std::uint64_t length);

// The failure to read a body's file while it was being sent (`TransportFailure::file_body_error`).
[[nodiscard]] ApiError file_body_failure(int error_number);

}  // namespace qv
