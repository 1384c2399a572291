#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "lib/api_error.h"
#include "lib/app_handle.h"
#include "server/service_access.h"

namespace qv {

inline constexpr std::size_t kUploadChunk = 4'194'304;
inline constexpr int kFailedAttemptsTolerated = 5;
// Chunks beyond twice the file that one upload may send, for resends after dropped connections.
inline constexpr std::uint64_t kUploadSlackChunks = 4;
inline constexpr std::string_view kUploadEvent = "upload";

struct UploadRequest {
  std::string id;  // tags the "upload" events; the service never sees it
  std::string matter_id;
  std::filesystem::path file;
  Json fields;
};

// Waits before a retry; the command's blocks its own task, tests record the waits.
using RetryWait = std::function<void(std::chrono::seconds)>;

// The wait before failed attempt n (1-based) is retried: 2, 4, 8, 16, 16 seconds.
[[nodiscard]] std::chrono::seconds retry_wait(int attempt);

// Adds a file of at most 100 MiB to a case: fingerprints it, announces it, sends it in 4 MiB
// chunks from wherever the service says it stands, and completes it with `fields`. Progress
// goes to every page as "upload" events. The completion's answer, or for a file the service
// already holds {code, duplicateOf}.
[[nodiscard]] Result<Json> upload_file(ServiceAccess& service, AppHandle& app, const UploadRequest& upload,
                                       const RetryWait& wait);

}  // namespace qv
