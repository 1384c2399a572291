#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lib/api_error.h"

namespace qv {

// The sibling a text goes to before it replaces `target`: the last extension replaced by
// "partial" (d1.json -> d1.partial, README -> README.partial, .env -> .env.partial).
[[nodiscard]] std::filesystem::path temporary_sibling(const std::filesystem::path& target);

// Writes `text` to a fresh temporary sibling, flushes it to disk and renames it over
// `target`, so readers see the old text or the new, never a mixture. The temporary file is
// created exclusively: never the target, never a file already there (a random part joins its
// name when the usual one is taken). Writes that share a sibling are serialised. A failure
// takes away the folders the call created. Failures: "drive" with the system's text.
[[nodiscard]] Result<void> write_text_atomically(const std::filesystem::path& target, std::string_view text);

// The largest text file read whole.
inline constexpr std::uint64_t kLargestTextFile = 64 * 1024 * 1024;

// The whole file as UTF-8 text; nullopt when it does not exist. Failures, invalid UTF-8 and
// anything that is not a regular file included: "file"; a file over kLargestTextFile:
// "too_large", before it is read.
[[nodiscard]] Result<std::optional<std::string>> read_text_file(const std::filesystem::path& path);

}  // namespace qv
