#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "drive/regular_file.h"

namespace qv {

// SHA-256 of a regular file's bytes as 64 lower-case hexadecimal digits. The file streams
// through 1 MiB buffers, so any size is hashed in constant memory: one for a file of a few
// pieces, two for a longer one, whose next piece is read on a second thread while this one is
// hashed. With `limit`, only the first `limit` bytes count: a file that grows after its size was
// taken is hashed as it was.
[[nodiscard]] FileResult<std::string> sha256_file_hex(const std::filesystem::path& path,
                                                      std::optional<std::uint64_t> limit = std::nullopt);

// The same of what is read from `fd`, from where it stands to the end (or `limit` bytes).
[[nodiscard]] FileResult<std::string> sha256_fd_hex(int fd, std::optional<std::uint64_t> limit = std::nullopt);

}  // namespace qv
