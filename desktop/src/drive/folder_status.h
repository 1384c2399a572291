#pragma once

#include <cstdint>
#include <filesystem>

#include "lib/api_error.h"

namespace qv {

// What `drive_status` tells a page about a case folder.
struct DriveStatus {
  bool online = false;
  bool writable = false;
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;

  friend bool operator==(const DriveStatus&, const DriveStatus&) = default;
};

void to_json(Json& out, const DriveStatus& status);

inline constexpr std::string_view kWriteCheckName = ".quorvane-write-check";

// Whether `root` is a folder (links followed), whether a file can be created in it (a fresh
// ".quorvane-write-check-<16 hex digits>" made exclusively and removed again; such names in the
// folder itself are never counted), and the count and total size of the files under it. Folders whose names begin with "." are not
// entered; links, to files or to folders, count as files and are not followed. Our
// temporaries (temporary_file.h) are not counted, and those an earlier run left are cleared.
// Sums wrap.
[[nodiscard]] DriveStatus probe_case_folder(const std::filesystem::path& root);

}  // namespace qv
