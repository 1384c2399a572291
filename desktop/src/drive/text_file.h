#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "drive/beneath.h"
#include "lib/api_error.h"

namespace qv {

// Writes `text` to a fresh temporary beside the target (temporary_file.h), flushes it to disk
// and renames it over the target, so readers see the old text or the new, never a mixture.
// The target's folder is reached inside the case folder only (beneath.h), missing folders
// created, the case folder itself again when it has gone; temporaries that an earlier run left
// in that folder are cleared first. A failure takes away the folders the call created.
// Failures: "drive" with the system's text; a link out of the case folder: "bad_path".
[[nodiscard]] Result<void> write_text_atomically(const CasePath& target, std::string_view text);

// The largest text file read whole.
inline constexpr std::uint64_t kLargestTextFile = 64 * 1024 * 1024;

// The whole file as UTF-8 text; nullopt when it does not exist. Failures, invalid UTF-8 and
// anything that is not a regular file included: "file"; a file over kLargestTextFile:
// "too_large", before it is read. In a case folder, a link out of it: "bad_path".
[[nodiscard]] Result<std::optional<std::string>> read_text_file(const std::filesystem::path& path);
[[nodiscard]] Result<std::optional<std::string>> read_text_file(const CasePath& path);

}  // namespace qv
