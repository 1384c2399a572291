#pragma once

#include <filesystem>
#include <string>

#include "drive/regular_file.h"

namespace qv {

// SHA-256 of a regular file's bytes as 64 lower-case hexadecimal digits. The file streams
// through one 1 MiB buffer, so any size is hashed in constant memory.
[[nodiscard]] FileResult<std::string> sha256_file_hex(const std::filesystem::path& path);

}  // namespace qv
