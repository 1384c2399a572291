#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drive/beneath.h"
#include "drive/regular_file.h"
#include "lib/api_error.h"

namespace qv {

// Puts all of `bytes` into the open file `fd`, or answers the system's failure.
using BytesWriter = std::function<FileResult<void>(int fd, std::string_view bytes)>;
[[nodiscard]] FileResult<void> write_all_bytes(int fd, std::string_view bytes);

// Writes `text` to a fresh temporary beside the target (temporary_file.h), flushes it to disk
// and renames it over the target, so readers see the old text or the new, never a mixture.
// The target's folder is reached inside the case folder only (beneath.h), missing folders
// created, the case folder itself again when it has gone; temporaries that an earlier run left
// in that folder are cleared first. A failure removes the temporary and takes away the folders
// the call created, so a full disk gets back what the write took. `write` puts the bytes into
// the temporary (a test hands in one that fails).
// Failures: "drive" with the system's text; a link out of the case folder: "bad_path".
[[nodiscard]] Result<void> write_text_atomically(const CasePath& target, std::string_view text,
                                                 const BytesWriter& write = write_all_bytes);

// The largest text file read whole.
inline constexpr std::uint64_t kLargestTextFile = 64 * 1024 * 1024;

// The whole file as UTF-8 text; nullopt when it does not exist. Failures, invalid UTF-8 and
// anything that is not a regular file included: "file"; a file over kLargestTextFile:
// "too_large", before it is read. In a case folder, a link out of it: "bad_path".
[[nodiscard]] Result<std::optional<std::string>> read_text_file(const std::filesystem::path& path);
[[nodiscard]] Result<std::optional<std::string>> read_text_file(const CasePath& path);

}  // namespace qv
