#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "lib/api_error.h"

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

// Up to `length` bytes from `offset`, fewer only where the file now ends: a file that grew since
// it was checked is cut at the checked size by its callers' lengths. "file" with the system's
// text when it cannot be opened or read.
[[nodiscard]] Result<std::string> read_file_range(const std::filesystem::path& path, std::uint64_t offset,
                                                  std::size_t length);

}  // namespace qv
